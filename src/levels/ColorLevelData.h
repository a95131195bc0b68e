#pragma once
#include "levels/BallCounts.h"
#include "levels/LevelData.h"

#include <cstdint>
#include <memory>

namespace Model
{

/** A colour challenge: a number of moves to collect given numbers of balls of given colours. */
class ColorLevelData final : public LevelData
{
public:
    ColorLevelData(std::int32_t moves, BallCounts target, bool isComplete = false)
        : moves(moves), target(std::make_shared<const BallCounts>(std::move(target))), isComplete(isComplete)
    {
    }

    std::int32_t Moves() const { return moves; }
    /** balls to collect per colour; never changed */
    const BallCounts& Target() const { return *target; }
    /** the same map, for a game record that shares it */
    std::shared_ptr<const BallCounts> SharedTarget() const { return target; }
    /** carried with the record; nothing reads it */
    bool IsComplete() const { return isComplete; }

private:
    std::int32_t moves = 0;
    std::shared_ptr<const BallCounts> target;
    bool isComplete = false;
};

} // namespace Model
