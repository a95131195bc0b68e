#pragma once
#include "levels/CustomGameData.h"

#include <cstdint>

namespace Model
{

/** Time challenge counters: balls to collect, the limit, seconds left, balls collected. */
class TimeGameData final : public CustomGameData
{
public:
    TimeGameData() = default;
    TimeGameData(GameType type, std::int32_t target, std::int32_t gameTime)
        : CustomGameData(type), target(target), gameTime(gameTime)
    {
    }

    std::int32_t target = 0;
    /** the time limit in seconds */
    std::int32_t gameTime = 0;
    /** seconds left; 0 until the timer runs */
    float currentTime = 0.0f;
    std::int32_t currentTarget = 0;
};

} // namespace Model
