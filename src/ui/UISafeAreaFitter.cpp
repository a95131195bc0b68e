/*
 * Fits interface rectangles to the screen's safe area through their anchors or their position.
 * Each public operation reads the screen afresh, works in pixels, changes the rectangle and logs
 * what it applied. The whole-area fit divides the safe edges by the screen size; the one-edge
 * operations change a single side or axis and do nothing when the safe area spans either
 * direction.
 */
#include "ui/UISafeAreaFitter.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace UISystem
{

namespace
{

struct Extents
{
    float width;
    float height;
    Engine::Rect safe;
};

Extents Read(const Engine::RectTransform& rect)
{
    const Engine::Screen& screen = rect.runtime().screen();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height()), screen.safeArea()};
}

// The one-edge operations act only when the safe area is at least a pixel smaller both ways.
bool FillsADirection(const Extents& e)
{
    // A safe area of 1080 by 2300 on a 1080 by 2400 screen returns true, since 1080 + 1 > 1080,
    // although its height is 100 short. A screen of no size returns true as well, which keeps the
    // one-edge fit from dividing by zero.
    return e.safe.height + 1.0f > e.height || e.safe.width + 1.0f > e.width;
}

void LogApplied(const Engine::RectTransform& rect, float x, float y, float w, float h, const Extents& e)
{
    Engine::Log::Info("Safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                      rect.gameObject().name(), x, y, w, h, e.width, e.height);
}

} // namespace

void UISafeAreaFitter::FitInSafeArea(Engine::RectTransform& rect)
{
    const Extents e = Read(rect);
    // A screen of no size would give infinite anchors and lose the layout.
    if (e.width <= 0.0f || e.height <= 0.0f)
    {
        return;
    }
    // With a safe area from y 60 to 1140 on a screen 1200 high, the vertical anchors go to 0.05
    // and 0.95.
    rect.SetAnchorMin({e.safe.x / e.width, e.safe.y / e.height});
    rect.SetAnchorMax({(e.safe.x + e.safe.width) / e.width, (e.safe.y + e.safe.height) / e.height});
    LogApplied(rect, e.safe.x, e.safe.y, e.safe.width, e.safe.height, e);
}

void UISafeAreaFitter::FitInSafeArea(Engine::RectTransform& rect, FitmentType type, float offset)
{
    const Extents e = Read(rect);
    if (FillsADirection(e))
    {
        return;
    }
    // Half of each direction's unsafe extent is taken to lie on each side.
    float h = e.safe.height + (e.height - e.safe.height) * 0.5f;
    // On a screen 1000 wide with 900 safe, w is 950; with no offset Left then gives an anchor of 1
    // - 0.95 = 0.05 and Right one of 0.95.
    float w = e.safe.width + (e.width - e.safe.width) * 0.5f;
    if (type == FitmentType::Top || type == FitmentType::Bottom)
    {
        h += offset;
    }
    else
    {
        w += offset;
    }
    Engine::Vector2 min = rect.anchorMin();
    Engine::Vector2 max = rect.anchorMax();
    switch (type)
    {
    case FitmentType::Left:
        min.x = 1.0f - w / e.width;
        break;
    case FitmentType::Right:
        max.x = w / e.width;
        break;
    case FitmentType::Top:
        max.y = h / e.height;
        break;
    case FitmentType::Bottom:
        min.y = 1.0f - h / e.height;
        break;
    }
    // The sides the switch did not touch go back with the values read above.
    rect.SetAnchors(min, max);
    LogApplied(rect, e.safe.x, e.safe.y, w, h, e);
}

void UISafeAreaFitter::MoveInSafeArea(Engine::RectTransform& rect, FitmentType type, float offset)
{
    const Extents e = Read(rect);
    if (FillsADirection(e))
    {
        return;
    }
    float h = (e.height - e.safe.height) * 0.5f;
    float w = (e.width - e.safe.width) * 0.5f;
    if (type == FitmentType::Top || type == FitmentType::Bottom)
    {
        h += offset;
    }
    else
    {
        w += offset;
    }
    Engine::Vector2 p = rect.anchoredPosition();
    switch (type)
    {
    case FitmentType::Left:
        p.x -= w * 0.5f + offset;
        break;
    case FitmentType::Right:
        p.x += w * 0.5f + offset;
        break;
    case FitmentType::Top:
        p.y += h * 0.5f + offset;
        break;
    case FitmentType::Bottom:
        p.y -= h * 0.5f + offset;
        break;
    }
    rect.SetAnchoredPosition(p);
    LogApplied(rect, e.safe.x, e.safe.y, w, h, e);
}

} // namespace UISystem
