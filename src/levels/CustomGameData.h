#pragma once
#include "levels/GameType.h"

namespace Model
{

/** The running counters of the level being played; each mode has its own kind. */
class CustomGameData
{
public:
    virtual ~CustomGameData() = default;

    /** the mode's type, set when the record is made */
    GameType gameType = GameType::Classic;

protected:
    CustomGameData() = default;
    explicit CustomGameData(GameType type) : gameType(type) {}
    CustomGameData(const CustomGameData&) = default;
    CustomGameData& operator=(const CustomGameData&) = default;
};

} // namespace Model
