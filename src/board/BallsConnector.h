#pragma once
#include "engine/core/Vector2.h"

#include <optional>
#include <vector>

namespace Engine
{
class LineRenderer;
class RectTransform;
} // namespace Engine

namespace Gameplay
{

class BallController;

/** Keeps the chain line through the selected balls, in the board rectangle's space. */
class BallsConnector
{
public:
    /** starts with an empty, disabled line; the line's alpha then is kept as the opacity of every colour */
    BallsConnector(Engine::LineRenderer& lineRenderer, Engine::RectTransform& gridTransform);

    /** adds a ball; from the second ball on the line shows, in the first ball's line colour */
    void Connect(BallController* ball);
    /** drops the last ball and redraws; the line's enabled state and colour stay */
    void DisconnectLast();
    /** hides the line, leaving one point at (0, 0), and stops following the finger */
    void DisconnectAll();
    /** while the finger is down the line goes on from the last ball to this world point, from the first
     *  ball on; nothing ends that last stretch */
    void FollowFinger(std::optional<Engine::Vector2> worldPoint);

    const std::vector<BallController*>& ConnectedBalls() const { return connectedBalls; }

private:
    void RebuildPoints();

    std::vector<BallController*> connectedBalls;
    Engine::LineRenderer& lineRenderer;
    Engine::RectTransform& gridTransform;
    float lineAlpha = 1.0f;                 // the line's alpha when the connector was made
    std::optional<Engine::Vector2> _finger; // world point
};

} // namespace Gameplay
