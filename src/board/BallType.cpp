/*
 * Converts ball kinds to their data-file names and back through one table, whose position i must
 * hold the name of the kind with value i.
 */
#include "board/BallType.h"

#include <array>

namespace Model
{

namespace
{
constexpr std::array<std::string_view, 6> kNames{"Red", "Blue", "Green", "Yellow", "Purple", "Special"};
}

std::string_view BallTypeName(BallType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// The match is exact and case-sensitive: "Green" gives 2, "green" gives nothing.
std::optional<BallType> ParseBallType(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            return static_cast<BallType>(i);
        }
    }
    return std::nullopt;
}

} // namespace Model
