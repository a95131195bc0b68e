#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Model
{

/** The kinds of ball; chains are made of balls of one kind. */
enum class BallType : std::int32_t
{
    Red = 0,
    Blue = 1,
    Green = 2,
    Yellow = 3,
    Purple = 4,
    /** never selectable; leaves the board when it reaches the bottom row */
    Special = 5,
};

/** "Red", "Blue", ... as written in the data files */
std::string_view BallTypeName(BallType type);
/** the kind of a name, or nothing for an unknown name */
std::optional<BallType> ParseBallType(std::string_view name);

} // namespace Model
