#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Services
{

/** Every sound the game knows; a sound is found by its type. */
enum class SoundType : std::int32_t
{
    BackgroundMusic = 0,
    BallConnect_1 = 1,
    BallConnect_2 = 2,
    BallConnect_3 = 3,
    BallConnect_4 = 4,
    BallConnect_5 = 5,
    BallConnect_6 = 6,
    BallConnect_7 = 7,
    BallConnect_8 = 8,
    BallConnect_9 = 9,
    BallConnect_10 = 10,
    BombSound = 11,
    BombTicks = 12,
    ChainConnected = 13,
    Click = 14,
    GameComplete = 15,
    LevelComplete = 16,
    LevelLose = 17,
    StartLevel = 18,
    TimeOut = 19,
    Alert = 20,
};

/** the enumerator's name, e.g. "LevelComplete"; a value outside the list gives its number */
std::string SoundTypeName(SoundType type);
/** the type of a name as written in the data, or nothing for an unknown name */
std::optional<SoundType> ParseSoundType(std::string_view name);

} // namespace Services
