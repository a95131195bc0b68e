#include "play/TimeGame.h"

#include "engine/Runtime.h"
#include "levels/TimeCollectionData.h"
#include "levels/TimeGameData.h"
#include "play/GameplayController.h"
#include "services/Yielders.h"

#include <algorithm>
#include <cmath>

namespace Gameplay
{

TimeGame::~TimeGame()
{
    // The routine may outlive this mode on its host; the flag tells it to go without touching it.
    if (_timerRunning)
    {
        *_timerRunning = false;
    }
}

void TimeGame::LoadData(std::unique_ptr<Model::CustomGameData> data)
{
    auto* time = dynamic_cast<Model::TimeGameData*>(data.get());
    if (time == nullptr)
    {
        return;
    }
    time->currentTarget = 0;
    SetGameData(std::move(data));
}

void TimeGame::StartGame()
{
    const auto* game = DataAs<Model::TimeGameData>();
    if (game == nullptr)
    {
        return;
    }
    StopTimer();
    _timerRunning = std::make_shared<bool>(true);
    timer = controller.StartCoroutine(Timer(static_cast<float>(game->gameTime), _timerRunning));
}

Model::CustomGameData* TimeGame::CollectBalls(const Model::CustomCollectionData* data)
{
    const auto* collection = dynamic_cast<const Model::TimeCollectionData*>(data);
    auto* game = DataAs<Model::TimeGameData>();
    if (collection == nullptr || game == nullptr)
    {
        return nullptr;
    }
    game->currentTarget += collection->ballsCount;
    return game;
}

void TimeGame::CompleteMove()
{
    auto* game = DataAs<Model::TimeGameData>();
    if (game == nullptr || game->currentTarget == 0)
    {
        return;
    }
    if (game->currentTarget >= game->target)
    {
        game->currentTarget = game->target;
        Complete();
    }
}

void TimeGame::CompleteGame()
{
    if (DataAs<Model::TimeGameData>() == nullptr)
    {
        return;
    }
    StopTimer();
    SetGameData(nullptr);
}

bool TimeGame::IsTimerRunning() const
{
    return _timerRunning && *_timerRunning;
}

void TimeGame::StopTimer()
{
    if (_timerRunning)
    {
        *_timerRunning = false;
        _timerRunning.reset();
    }
    if (timer.IsSet())
    {
        controller.StopCoroutine(timer);
    }
    timer = {};
}

// The flag is checked after every wait and every raise: a listener may stop this timer (or start a new
// one) from inside a raise, and the mode may be gone while the routine still sits on its host.
Engine::Routine TimeGame::Timer(float seconds, std::shared_ptr<bool> running)
{
    SetCurrentTime(seconds);
    OnTimerUpdate.Raise(seconds);
    float left = seconds;
    while (left >= 0.0f)
    {
        if (!*running)
        {
            co_return;
        }
        co_await Services::Yielders::EndOfFrame();
        if (!*running)
        {
            co_return;
        }
        // Time the player cannot play is not taken from them: a popup over the board, or the app away.
        if (!controller.IsBoardPlayable())
        {
            continue;
        }
        left -= controller.runtime().time().deltaTime();
        SetCurrentTime(left);
        OnTimerUpdate.Raise(left);
    }
    if (!*running)
    {
        co_return;
    }
    SetCurrentTime(0.0f);
    OnTimerUpdate.Raise(0.0f);
    if (!*running)
    {
        co_return;
    }
    *running = false;
    Lose();
}

void TimeGame::SetCurrentTime(float seconds) const
{
    if (auto* game = DataAs<Model::TimeGameData>())
    {
        game->currentTime = seconds;
    }
}

std::unique_ptr<Model::CustomCollectionData>
TimeGame::CollectionOf(const std::vector<BallController*>& balls) const
{
    return std::make_unique<Model::TimeCollectionData>(static_cast<std::int32_t>(balls.size()));
}

std::int32_t TimeGame::Left() const
{
    const auto* data = DataAs<Model::TimeGameData>();
    if (data == nullptr || !(data->currentTime > 0.0f))
    {
        return 0;
    }
    // To the millisecond first, as the panel rounds, so both show the same whole seconds.
    const auto milliseconds =
        static_cast<std::int64_t>(std::lround(static_cast<double>(data->currentTime) * 1000.0));
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, (milliseconds + 999) / 1000));
}

AbstractGame::Progress TimeGame::Reached() const
{
    const auto* data = DataAs<Model::TimeGameData>();
    return data != nullptr ? Progress{data->currentTarget, data->target} : Progress{};
}

} // namespace Gameplay
