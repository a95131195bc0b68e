/*
 * Keeps the score of one level by counting balls up and moves down in a single record.
 * CollectBalls changes both counters and decides nothing; CompleteMove judges them afterwards and
 * raises the win or loss event. Without a record, counting and judging do nothing and the readers
 * return zeros, so calls arriving after CompleteGame have no effect.
 */
#include "play/ClassicGame.h"

#include "levels/ClassicCollectionData.h"
#include "levels/ClassicGameData.h"

#include <algorithm>

namespace Gameplay
{

void ClassicGame::LoadData(std::unique_ptr<Model::CustomGameData> data)
{
    auto* classic = dynamic_cast<Model::ClassicGameData*>(data.get());
    if (classic == nullptr)
    {
        return;
    }
    classic->currentTarget = 0;
    SetGameData(std::move(data));
}

void ClassicGame::StartGame() {}

Model::CustomGameData* ClassicGame::CollectBalls(const Model::CustomCollectionData* data)
{
    const auto* collection = dynamic_cast<const Model::ClassicCollectionData*>(data);
    auto* game = DataAs<Model::ClassicGameData>();
    if (collection == nullptr || game == nullptr)
    {
        return nullptr;
    }
    game->movesCount -= 1;
    game->currentTarget += collection->ballsCount;
    return game;
}

void ClassicGame::CompleteMove()
{
    auto* game = DataAs<Model::ClassicGameData>();
    // A bomb before the first chain: nothing collected, nothing decided.
    if (game == nullptr || game->currentTarget == 0)
    {
        return;
    }
    if (game->currentTarget >= game->target)
    {
        // Capped so that 28 balls plus a chain of 5 against a target of 30 read as 30. This comes
        // before Complete, whose listeners read the counters and may drop the record; game must
        // not be touched after that call.
        game->currentTarget = game->target;
        Complete();
        return;
    }
    if (game->movesCount <= 0)
    {
        // A later column of the same move raises the loss again; the controller's level-end flag
        // lets only the first one through.
        game->movesCount = 0;
        Lose();
    }
}

void ClassicGame::CompleteGame()
{
    if (DataAs<Model::ClassicGameData>() != nullptr)
    {
        SetGameData(nullptr);
    }
}

std::unique_ptr<Model::CustomCollectionData>
ClassicGame::CollectionOf(const std::vector<BallController*>& balls) const
{
    return std::make_unique<Model::ClassicCollectionData>(static_cast<std::int32_t>(balls.size()));
}

std::int32_t ClassicGame::Left() const
{
    const auto* data = DataAs<Model::ClassicGameData>();
    return data != nullptr ? std::max(0, data->movesCount) : 0;
}

AbstractGame::Progress ClassicGame::Reached() const
{
    const auto* data = DataAs<Model::ClassicGameData>();
    return data != nullptr ? Progress{data->currentTarget, data->target} : Progress{};
}

} // namespace Gameplay
