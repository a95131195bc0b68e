/*
 * Scales and shifts the board's rectangle to fit between the strips and the safe area's edges.
 * Setup stores the layout, subscribes to safe area changes and fits at once; each later change
 * calculates again from the stored rectangle, so scalings do not add up.
 */
#include "app/BoardAreaFitter.h"

#include "engine/Runtime.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Managers
{

void BoardAreaFitter::Setup(Engine::Rect area, float topStrip, float bottomStrip)
{
    _area = area;
    _topStrip = topStrip;
    _bottomStrip = bottomStrip;
    _onSafeArea = runtime().screen().OnSafeAreaChanged.Subscribe([this] { Fit(); });
    Fit();
}

void BoardAreaFitter::Fit()
{
    const Engine::Screen& screen = runtime().screen();
    if (screen.width() <= 0 || screen.height() <= 0)
    {
        return;
    }
    // The safe area's insets in canvas units: the screen is the canvas letterboxed.
    const float units = Engine::Runtime::kReferenceHeight / static_cast<float>(screen.height());
    const Engine::Rect safe = screen.safeArea();
    const float bottomInset = safe.y * units;
    const float topInset = (static_cast<float>(screen.height()) - safe.y - safe.height) * units;
    const float leftInset = safe.x * units;
    const float rightInset = (static_cast<float>(screen.width()) - safe.x - safe.width) * units;

    const float roomBottom = bottomInset + _bottomStrip;
    const float roomTop = Engine::Runtime::kReferenceHeight - topInset - _topStrip;
    const float roomLeft = leftInset;
    const float roomRight = Engine::Runtime::kReferenceWidth - rightInset;
    // An area 1170 units high keeps scale 1 in 1210 units of room and gets about 0.95 in 1110, if
    // the width allows it. The lower bound keeps the scale positive even when no room is left.
    const float scale = std::clamp(
        std::min((roomTop - roomBottom) / _area.height, (roomRight - roomLeft) / _area.width), 0.05f, 1.0f);
    const float height = _area.height * scale;
    const float width = _area.width * scale;
    const Engine::Vector2 centre = _area.Center();
    // Where the board fits as it is, it stays where it was laid out.
    const float y = std::clamp(centre.y, roomBottom + height * 0.5f,
                               std::max(roomBottom + height * 0.5f, roomTop - height * 0.5f));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const float x = std::clamp(centre.x, roomLeft + width * 0.5f,
                               std::max(roomLeft + width * 0.5f, roomRight - width * 0.5f));
    Engine::RectTransform& rect = rectTransform();
    rect.SetLocalScale({scale, scale});
    rect.SetAnchoredPosition(
        {x - Engine::Runtime::kReferenceWidth * 0.5f, y - Engine::Runtime::kReferenceHeight * 0.5f});
}

} // namespace Managers
