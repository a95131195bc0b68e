#pragma once
#include <cstdint>

namespace Model
{

/** How many stars a won level earns by what is left of its moves (or whole seconds) at the win: one for
 *  any win, two from `two` left, three from `three` left. */
struct StarThresholds
{
    std::int32_t two = 0;
    std::int32_t three = 0;

    /** one, two or three */
    std::int32_t StarsFor(std::int32_t left) const { return left >= three ? 3 : left >= two ? 2 : 1; }
};

} // namespace Model
