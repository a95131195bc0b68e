/*
 * Turns a point of the design space into a colour through a stored function. The factories wrap a
 * constant or a gradient in that function; both gradients reduce the point to a single position
 * and leave the colour to Sample.
 */
#include "Paint.h"

#include <algorithm>

namespace Tools
{

Paint::Paint(Function function) : _function(std::move(function)) {}

Paint Paint::Solid(Rgba colour)
{
    return Paint([colour](Vec2) { return colour; });
}

Paint Paint::Linear(Vec2 a, Vec2 b, Stops stops)
{
    const Vec2 axis = b - a;
    // The floor avoids a division by zero when a and b coincide.
    const float lengthSquared = std::max(axis.Dot(axis), 1e-6f);
    return Paint([a, axis, lengthSquared, stops = std::move(stops)](Vec2 p)
                 { return Sample(stops, (p - a).Dot(axis) / lengthSquared); });
}

Paint Paint::Radial(Vec2 centre, float radius, Stops stops)
{
    const float r = std::max(radius, 1e-6f);
    return Paint([centre, r, stops = std::move(stops)](Vec2 p)
                 { return Sample(stops, (p - centre).Length() / r); });
}

Rgba Paint::Sample(const Stops& stops, float position)
{
    if (stops.empty())
    {
        return {};
    }
    if (position <= stops.front().first)
    {
        return stops.front().second;
    }
    // Stops must be in ascending position, because the first one at or beyond the position ends
    // the search. With stops at 0 and 1, position 0.25 eases to t = 0.156.
    for (std::size_t i = 1; i < stops.size(); ++i)
    {
        if (position <= stops[i].first)
        {
            const auto& [from, low] = stops[i - 1];
            const auto& [to, high] = stops[i];
            const float span = to - from;
            // Smooth steps between stops hide the banding of straight ramps.
            float t = span > 0.0f ? (position - from) / span : 1.0f;
            t = t * t * (3.0f - 2.0f * t);
            return low.Mixed(high, t);
        }
    }
    return stops.back().second;
}

} // namespace Tools
