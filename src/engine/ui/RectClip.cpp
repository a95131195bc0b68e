/*
 * Folds the rectangle's four world corners into one upright box by taking the minimum and maximum
 * on each axis.
 */
#include "engine/ui/RectClip.h"

#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Engine
{

Rect RectClip::WorldRect() const
{
    Vector2 corners[4];
    rectTransform().GetWorldCorners(corners);
    // Starts from a real corner, so the origin does not stretch the box.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners)
    {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace Engine
