#pragma once
#include <cstdint>
#include <string_view>

namespace Model
{

/** The rule set a level is played with. No mode plays DropBallChallenge. */
enum class GameType : std::int32_t
{
    Classic = 0,
    TimeChallenge = 1,
    ColorChallenge = 2,
    DropBallChallenge = 3,
};

/** "Classic", "TimeChallenge", ...; a value outside the list gives "Unknown" */
constexpr std::string_view GameTypeName(GameType type)
{
    switch (type)
    {
    case GameType::Classic:
        return "Classic";
    case GameType::TimeChallenge:
        return "TimeChallenge";
    case GameType::ColorChallenge:
        return "ColorChallenge";
    case GameType::DropBallChallenge:
        return "DropBallChallenge";
    }
    return "Unknown";
}

} // namespace Model
