/*
 * Runs one tween through its life: waiting, starting, looping, ending. Advance adds up time, calls
 * Begin once after the delay, then applies either a point within a loop or the exact end value.
 * Kill, Rewind and Orphan end it early, and all endings share the _killed flag. Callbacks may kill
 * the tween they run in, so Advance reads the flag again after _begin and _onUpdate.
 */
#include "engine/tweens/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Frame times are sums of float steps; this slack keeps a duration that is a whole number of
// frames from landing one frame late.
constexpr double kTimeSlack = 1e-6;

} // namespace

// A duration that is not finite becomes 0, so the first step after the delay applies the end
// value.
Tween::Tween(std::uint64_t id, GameObject* target, float duration, BeginFn begin, ApplyFn apply)
    : _id(id), _target(target), _duration(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f),
      _begin(std::move(begin)), _apply(std::move(apply))
{
}

Tween& Tween::SetDelay(float seconds)
{
    _delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    _onUpdate = std::move(callback);
    return *this;
}

bool Tween::Advance(float dt)
{
    if (_killed)
    {
        return false;
    }
    _elapsed += static_cast<double>(dt);
    if (!_begun)
    {
        if (_elapsed < static_cast<double>(_delay) - kTimeSlack)
        {
            return true;
        }
        Begin();
        // _begin may run user code, as a delayed call does, and that code may kill this tween.
        if (_killed)
        {
            return false;
        }
    }

    // The time past the delay counts in full, so time left over from a finished loop runs on
    // into the next one.
    const double running = std::max(0.0, _elapsed - static_cast<double>(_delay));
    const double total = static_cast<double>(_duration) * _loops;
    // An endless tween has _loops of -1 and so a total of zero or less, which any running time
    // would pass; it has to be ruled out first.
    if (!isEndless() && running >= total - kTimeSlack)
    {
        ApplyEnd(_loops - 1);
        if (_onUpdate)
        {
            _onUpdate();
        }
        if (_killed)
        {
            return false;
        }
        // Set before the callback, so a Kill made inside it returns at once instead of completing
        // twice.
        _complete = true;
        _killed = true;
        if (_onComplete)
        {
            _onComplete();
        }
        return false;
    }

    int loop = 0;
    double loopTime = 0.0;
    Locate(running, loop, loopTime);
    ApplyAt(loopTime, loop);
    if (_onUpdate)
    {
        _onUpdate();
    }
    return !_killed;
}

void Tween::Kill(bool complete)
{
    if (_killed)
    {
        return;
    }
    if (!complete)
    {
        _killed = true;
        return;
    }
    if (!_begun)
    {
        // Killed during its delay, the tween hasn't read its start value yet, and the end value
        // may be worked out from it.
        Begin();
        if (_killed)
        {
            return;
        }
    }
    int loop = _loops - 1;
    if (isEndless())
    {
        double loopTime = 0.0;
        Locate(std::max(0.0, _elapsed - static_cast<double>(_delay)), loop, loopTime);
    }
    ApplyEnd(loop);
    _complete = true;
    _killed = true;
    if (_onComplete)
    {
        _onComplete();
    }
}

void Tween::Rewind()
{
    if (_killed)
    {
        return;
    }
    _killed = true;
    // Before its delay ran out the tween has not touched the target, so there is nothing to undo.
    if (_begun && _apply)
    {
        _apply(0.0f, 0);
    }
}

void Tween::Orphan()
{
    _killed = true;
    _target = nullptr;
}

void Tween::Begin()
{
    // Set first, so a completing Kill from inside _begin doesn't start it again.
    _begun = true;
    if (_begin)
    {
        _begin();
    }
}

void Tween::Locate(double t, int& loop, double& loopTime) const
{
    const double duration = static_cast<double>(_duration);
    if (duration <= 0.0)
    {
        loop = 0;
        loopTime = 0.0;
        return;
    }
    loop = static_cast<int>(std::floor(t / duration));
    loopTime = std::max(0.0, t - loop * duration);
    // A hair short of the loop's end counts as the next loop's start. With a 0.5 s loop, t =
    // 0.9999999 gives loop 2 at time 0, not the end of loop 1.
    if (duration - loopTime <= kTimeSlack)
    {
        ++loop;
        loopTime = 0.0;
    }
    if (!isEndless())
    {
        loop = std::min(loop, _loops - 1);
    }
}

void Tween::ApplyAt(double loopTime, int loop)
{
    if (!_apply)
    {
        return;
    }
    float raw = _duration > 0.0f ? static_cast<float>(loopTime / static_cast<double>(_duration)) : 1.0f;
    raw = std::clamp(raw, 0.0f, 1.0f);
    if (_loopType == LoopType::Yoyo && loop % 2 == 1)
    {
        // The time is reversed before easing, so the way back retraces the same curve.
        raw = 1.0f - raw;
    }
    _apply(EaseValue(_ease, raw), _loopType == LoopType::Incremental ? loop : 0);
}

void Tween::ApplyEnd(int loop)
{
    if (!_apply)
    {
        return;
    }
    // Two Yoyo loops end with index 1, back at the start value.
    const bool backwards = _loopType == LoopType::Yoyo && loop % 2 == 1;
    _apply(backwards ? 0.0f : 1.0f, _loopType == LoopType::Incremental ? loop : 0);
}

} // namespace Engine
