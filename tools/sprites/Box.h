#pragma once
// An axis-aligned box in design units; an empty box has min beyond max.

#include "Vec2.h"

#include <algorithm>

namespace Tools
{

struct Box
{
    Vec2 min;
    Vec2 max;

    /** the smallest box holding both; an empty side is ignored */
    Box Joined(const Box& o) const
    {
        if (o.Empty())
        {
            return *this;
        }
        if (Empty())
        {
            return o;
        }
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    /** the common part; may come out empty */
    Box Crossed(const Box& o) const
    {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    /** grown by the amount on every side (negative shrinks) */
    Box Grown(float amount) const
    {
        return {{min.x - amount, min.y - amount}, {max.x + amount, max.y + amount}};
    }
    /** true when the box holds no point */
    bool Empty() const { return min.x > max.x || min.y > max.y; }
};

} // namespace Tools
