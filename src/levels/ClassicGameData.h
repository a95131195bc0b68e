#pragma once
#include "levels/CustomGameData.h"

#include <cstdint>

namespace Model
{

/** Classic counters: balls to collect, moves left, balls collected. */
class ClassicGameData final : public CustomGameData
{
public:
    ClassicGameData() = default;
    ClassicGameData(GameType type, std::int32_t target, std::int32_t movesCount)
        : CustomGameData(type), target(target), movesCount(movesCount)
    {
    }

    std::int32_t target = 0;
    std::int32_t movesCount = 0;
    std::int32_t currentTarget = 0;
};

} // namespace Model
