#pragma once
#include <cstdint>

namespace Model
{

/** A board cell as the level data writes it: x is the row (0 at the bottom), y the column. */
struct GridPosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr bool operator==(const GridPosition&) const = default;
};

} // namespace Model
