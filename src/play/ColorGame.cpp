/*
 * Plays a level as a set of remainders, one per colour, that count down to zero. LoadData copies
 * the asked numbers into currentTarget, CollectBalls lowers them and spends a move, and
 * CompleteMove then looks for a remainder still open. The asked numbers in targets stay as loaded,
 * so Reached can work out progress from the difference between the two maps.
 */
#include "play/ColorGame.h"

#include "board/BallController.h"
#include "levels/ColorCollectionData.h"
#include "levels/ColorGameData.h"

#include <algorithm>

namespace Gameplay
{

void ColorGame::LoadData(std::unique_ptr<Model::CustomGameData> data)
{
    auto* color = dynamic_cast<Model::ColorGameData*>(data.get());
    if (color == nullptr)
    {
        return;
    }
    color->currentTarget.clear();
    // Null targets leave the map empty, and the first CompleteMove then counts as a win.
    if (color->targets)
    {
        for (const auto& [type, count] : *color->targets)
        {
            color->currentTarget[type] = count;
        }
    }
    SetGameData(std::move(data));
}

void ColorGame::StartGame() {}

Model::CustomGameData* ColorGame::CollectBalls(const Model::CustomCollectionData* data)
{
    const auto* collection = dynamic_cast<const Model::ColorCollectionData*>(data);
    auto* game = DataAs<Model::ColorGameData>();
    if (collection == nullptr || game == nullptr)
    {
        return nullptr;
    }
    Model::BallCounts left;
    // Only colours already in the map are carried over, so a chain of another colour still costs a
    // move but lowers nothing. With 3 left, a chain of 5 gives 0.
    for (const auto& [type, count] : game->currentTarget)
    {
        const auto collected = collection->collectedBalls.find(type);
        left[type] =
            collected == collection->collectedBalls.end() ? count : std::max(0, count - collected->second);
    }
    game->movesCount -= 1;
    game->currentTarget = std::move(left);
    return game;
}

void ColorGame::CompleteMove()
{
    auto* game = DataAs<Model::ColorGameData>();
    if (game == nullptr)
    {
        return;
    }
    const bool anyLeft = std::any_of(game->currentTarget.begin(), game->currentTarget.end(),
                                     [](const auto& entry) { return entry.second >= 1; });
    if (!anyLeft)
    {
        Complete();
        return;
    }
    if (game->movesCount <= 0)
    {
        game->movesCount = 0;
        Lose();
    }
}

void ColorGame::CompleteGame()
{
    if (DataAs<Model::ColorGameData>() != nullptr)
    {
        // Gives up only this mode's hold: a screen that took SharedGameData keeps the final
        // counters.
        SetGameData(nullptr);
    }
}

std::unique_ptr<Model::CustomCollectionData>
ColorGame::CollectionOf(const std::vector<BallController*>& balls) const
{
    // front() needs at least one ball, which OnBallsCollect ensures by returning early on an empty
    // list. The whole chain is counted under that first ball's colour.
    return std::make_unique<Model::ColorCollectionData>(
        Model::BallCounts{{balls.front()->BallData().Type(), static_cast<std::int32_t>(balls.size())}});
}

std::int32_t ColorGame::Left() const
{
    const auto* data = DataAs<Model::ColorGameData>();
    return data != nullptr ? std::max(0, data->movesCount) : 0;
}

AbstractGame::Progress ColorGame::Reached() const
{
    const auto* data = DataAs<Model::ColorGameData>();
    if (data == nullptr || data->targets == nullptr)
    {
        return {};
    }
    Progress progress;
    for (const auto& [kind, asked] : *data->targets)
    {
        const auto still = data->currentTarget.find(kind);
        // A colour with no remainder entry counts as untouched. With 10 asked and 4 left, 6 are
        // added to reached.
        const std::int32_t left = still != data->currentTarget.end() ? std::max(0, still->second) : asked;
        progress.target += asked;
        progress.reached += std::clamp(asked - left, 0, asked);
    }
    return progress;
}

} // namespace Gameplay
