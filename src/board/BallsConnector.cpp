/*
 * Draws the chain line through the selected balls and on to the finger. Connect, DisconnectLast
 * and FollowFinger change the ball list or the finger point and then have RebuildPoints recompute
 * the line from both. The list holds plain pointers, so it must be emptied with DisconnectAll
 * before any of its balls is destroyed.
 */
#include "board/BallsConnector.h"

#include "board/BallController.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LineRenderer.h"

namespace Gameplay
{

// The alpha is read once, before any colour is set; reading it later would multiply the opacity in
// again with each new colour.
BallsConnector::BallsConnector(Engine::LineRenderer& lineRenderer, Engine::RectTransform& gridTransform)
    : lineRenderer(lineRenderer), gridTransform(gridTransform), lineAlpha(lineRenderer.alpha())
{
    lineRenderer.SetPoints({});
    lineRenderer.SetEnabled(false);
}

void BallsConnector::Connect(BallController* ball)
{
    connectedBalls.push_back(ball);
    if (connectedBalls.size() < 2)
    {
        return;
    }
    lineRenderer.SetEnabled(true);
    RebuildPoints();
    const Engine::Color color = connectedBalls.front()->BallData().LineColor();
    // With a line alpha of 0.5, an opaque line colour is drawn at 1 * 0.5 = 0.5.
    lineRenderer.SetColor(color.WithAlpha(color.a * lineAlpha));
}

void BallsConnector::DisconnectLast()
{
    if (connectedBalls.empty())
    {
        return;
    }
    connectedBalls.pop_back();
    RebuildPoints();
}

void BallsConnector::DisconnectAll()
{
    lineRenderer.SetEnabled(false);
    lineRenderer.SetPoints({Engine::Vector2{0.0f, 0.0f}});
    connectedBalls.clear();
    _finger.reset();
}

void BallsConnector::FollowFinger(std::optional<Engine::Vector2> worldPoint)
{
    _finger = worldPoint;
    if (connectedBalls.empty())
    {
        return;
    }
    if (_finger)
    {
        lineRenderer.SetEnabled(true);
        const Engine::Color color = connectedBalls.front()->BallData().LineColor();
        lineRenderer.SetColor(color.WithAlpha(color.a * lineAlpha));
    }
    else if (connectedBalls.size() < 2)
    {
        lineRenderer.SetEnabled(false);
    }
    RebuildPoints();
}

void BallsConnector::RebuildPoints()
{
    std::vector<Engine::Vector2> points;
    points.reserve(connectedBalls.size() + 1);
    for (const BallController* ball : connectedBalls)
    {
        // Positions are converted from world space to the grid's own space, in which the line is
        // drawn.
        points.push_back(gridTransform.InverseTransformPoint(ball->Rect().WorldPosition()));
    }
    if (_finger && !connectedBalls.empty())
    {
        points.push_back(gridTransform.InverseTransformPoint(*_finger));
    }
    lineRenderer.SetPoints(std::move(points));
}

} // namespace Gameplay
