#pragma once
// The board's tuning from data/Game.json: its size, the ball pool and the idle hint's delays.
//
//   const Model::BoardSettings board = Model::BoardSettings::Read(file);   // file: a Model::SettingsFile

#include "board/PoolType.h"

#include <cstdint>

namespace Model
{

class SettingsFile;

class BoardSettings
{
public:
    static constexpr std::int32_t kMinBoardSize = 3;
    static constexpr std::int32_t kMaxBoardSize = 10;

    std::int32_t rowCount = 7;
    std::int32_t columnCount = 6;
    Managers::PoolType poolType = Managers::PoolType::LinkedList;
    std::int32_t capacity = 42;
    bool expandable = true;
    float firstChainAnimationTime = 5.0f;
    float secondChainAnimationTime = 10.0f;

    /** the board's keys of a settings file; a pool that could not serve the board is corrected with an
     *  error line */
    static BoardSettings Read(const SettingsFile& file);
};

} // namespace Model
