#pragma once
#include "levels/BallCounts.h"
#include "levels/CustomGameData.h"

#include <cstdint>
#include <memory>

namespace Model
{

/** Colour challenge counters: the level's targets, what is still to collect per colour, moves left. */
class ColorGameData final : public CustomGameData
{
public:
    ColorGameData() = default;
    ColorGameData(GameType type, std::shared_ptr<const BallCounts> targets, std::int32_t movesCount)
        : CustomGameData(type), targets(std::move(targets)), movesCount(movesCount)
    {
    }

    /** the level record's own map, shared and never changed; null reads as no targets */
    std::shared_ptr<const BallCounts> targets;
    /** balls still to collect per colour; filled when the mode loads the record */
    BallCounts currentTarget;
    std::int32_t movesCount = 0;
};

} // namespace Model
