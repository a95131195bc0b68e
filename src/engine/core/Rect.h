/*
 * Stores a position and a size and derives the corners and centre on request, so changing x or y
 * moves the whole rectangle.
 */
#pragma once
#include "engine/core/Vector2.h"

namespace Engine
{

/** An axis-aligned rectangle: x, y is the bottom-left corner. */
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const
    {
        // All four edges count as inside, so a zero-size rectangle still contains its own corner.
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

} // namespace Engine
