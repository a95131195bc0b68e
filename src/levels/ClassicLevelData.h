#pragma once
#include "levels/LevelData.h"

#include <cstdint>

namespace Model
{

/** A classic level: a number of moves to collect a number of balls. */
class ClassicLevelData final : public LevelData
{
public:
    ClassicLevelData(std::int32_t moves, std::int32_t target, bool isComplete = false)
        : moves(moves), target(target), isComplete(isComplete)
    {
    }

    std::int32_t Moves() const { return moves; }
    std::int32_t Target() const { return target; }
    /** carried with the record; nothing reads it */
    bool IsComplete() const { return isComplete; }

private:
    std::int32_t moves = 0;
    std::int32_t target = 0;
    bool isComplete = false;
};

} // namespace Model
