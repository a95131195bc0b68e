#include "services/RewardTimer.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "engine/system/WallClock.h"
#include "services/Yielders.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Services
{

RewardTimer::RewardTimer(Engine::Component& runner, double time) : _runner(runner), _time(time) {}

RewardTimer::~RewardTimer()
{
    // The routine refers to this timer; it must not run on after it.
    StopTimer();
}

bool RewardTimer::CheckCompleted()
{
    _isCompleted = HasElapsed();
    if (!_isCompleted)
    {
        return false;
    }
    _timeDelta = 0.0;
    OnComplete.Raise();
    return _isCompleted;
}

void RewardTimer::Start(double time)
{
    double remaining = 0.0;
    if (_isCompleted)
    {
        remaining = time;
    }
    else if (const auto start = StoredStart())
    {
        // A start in the future was moved to now, so a clock set back never leaves more than a whole
        // countdown.
        const std::int64_t elapsedTicks = std::max<std::int64_t>(0, NowTicks() - *start);
        const double elapsed =
            static_cast<double>(elapsedTicks) / static_cast<double>(Engine::WallClock::kTicksPerSecond);
        remaining = std::max(0.0, std::min(time - elapsed, time));
    }
    _time = time;
    _timeDelta = remaining;
    StopTimer();
    _routine = _runner.StartCoroutine(Timer());
}

void RewardTimer::StopTimer()
{
    if (_routine.IsSet())
    {
        _runner.StopCoroutine(_routine);
        _routine = {};
    }
}

void RewardTimer::SaveTime()
{
    _runner.runtime().preferences().SetString(TimerKey, std::to_string(NowTicks()));
}

std::optional<std::int64_t> RewardTimer::ParseTicks(std::string_view text)
{
    const auto isBlank = [](char c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isBlank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back()))
    {
        text.remove_suffix(1);
    }
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

Engine::Routine RewardTimer::Timer()
{
    _isCompleted = false;
    OnStart.Raise();
    while (_timeDelta > 0.0)
    {
        co_await Yielders::Get(1.0f);
        _timeDelta -= 1.0;
        OnUpdate.Raise(_timeDelta);
    }
    _timeDelta = 0.0;
    _isCompleted = true;
    _routine = {};
    OnComplete.Raise();
}

std::optional<std::int64_t> RewardTimer::StoredStart()
{
    Engine::Preferences& preferences = _runner.runtime().preferences();
    const std::string stored = preferences.GetString(TimerKey, "0");
    const auto ticks = ParseTicks(stored);
    if (!ticks || *ticks <= 0)
    {
        return std::nullopt;
    }
    const std::int64_t now = NowTicks();
    if (*ticks > now)
    {
        // The clock was ahead when the countdown began (or has gone back since): counted from there, the
        // countdown would outlast its length, up to never ending. It starts now instead.
        Engine::Log::Error(kFutureStartError, preferences.file().string(), stored);
        preferences.SetString(TimerKey, std::to_string(now));
        return now;
    }
    return ticks;
}

bool RewardTimer::HasElapsed()
{
    const auto start = StoredStart();
    if (!start)
    {
        return false;
    }
    const std::int64_t elapsedTicks = std::max<std::int64_t>(0, NowTicks() - *start);
    const double elapsed =
        static_cast<double>(elapsedTicks) / static_cast<double>(Engine::WallClock::kTicksPerSecond);
    return elapsed >= _time;
}

std::int64_t RewardTimer::NowTicks() const
{
    return _runner.runtime().clock().NowTicks();
}

} // namespace Services
