/*
 * Converts sound types to their names and back through one table, where a name's position is the
 * enumerator's value.
 */
#include "services/SoundType.h"

#include <array>
#include <string>

namespace Services
{

namespace
{

// Must stay in the order of SoundType, without gaps: Click is 14 and "Click" stands at index 14. A
// new enumerator needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 21> kNames = {
    "BackgroundMusic", "BallConnect_1",  "BallConnect_2", "BallConnect_3", "BallConnect_4",  "BallConnect_5",
    "BallConnect_6",   "BallConnect_7",  "BallConnect_8", "BallConnect_9", "BallConnect_10", "BombSound",
    "BombTicks",       "ChainConnected", "Click",         "GameComplete",  "LevelComplete",  "LevelLose",
    "StartLevel",      "TimeOut",        "Alert",
};

} // namespace

std::string SoundTypeName(SoundType type)
{
    const auto index = static_cast<std::int32_t>(type);
    if (index >= 0 && static_cast<std::size_t>(index) < kNames.size())
    {
        return std::string(kNames[static_cast<std::size_t>(index)]);
    }
    // Like an enum printed by value: an unnamed value shows its number.
    return std::to_string(index);
}

// Matches the whole name, case included. The number SoundTypeName gives for an unnamed value is
// not accepted back.
std::optional<SoundType> ParseSoundType(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            return static_cast<SoundType>(i);
        }
    }
    return std::nullopt;
}

} // namespace Services
