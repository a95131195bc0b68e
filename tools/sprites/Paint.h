#pragma once
// What fills a shape: a colour for every point of the design space.
//
//   Paint::Linear({0, 0}, {0, 100}, {{0.0f, Rgba::Hex(0x2b1d63)}, {1.0f, Rgba::Hex(0x101845)}});

#include "Rgba.h"
#include "Vec2.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tools
{

class Paint
{
public:
    using Stops = std::vector<std::pair<float, Rgba>>;
    using Function = std::function<Rgba(Vec2)>;

    explicit Paint(Function function);

    /** the colour at the point */
    Rgba At(Vec2 p) const { return _function(p); }

    /** one colour everywhere */
    static Paint Solid(Rgba colour);
    /** stops along the line from a (position 0) to b (position 1); clamped beyond the ends */
    static Paint Linear(Vec2 a, Vec2 b, Stops stops);
    /** stops from the centre (position 0) out to the radius (position 1); clamped beyond */
    static Paint Radial(Vec2 centre, float radius, Stops stops);
    /** the colour of the stops at the position; one stop gives its colour, none gives transparent */
    static Rgba Sample(const Stops& stops, float position);

private:
    Function _function;
};

} // namespace Tools
