/*
 * Makes tweens, keeps them and steps them along with the frames. The factory methods pack closures
 * that read a start value or write a blended one to the target, and hand them to Add, which puts
 * the tween in _pending. Step moves waiting tweens into _tweens, advances those alive and then
 * drops the ended ones. The closures hold plain references to their targets, so OnTargetDestroyed
 * must be called before a target's memory goes.
 */
#include "engine/tweens/TweenManager.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/detail/CatmullRomPath.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine
{

namespace
{

// Exact at both ends, so a finished tween sits exactly on its target; increments continue
// the line past the end for Incremental loops.
float Towards(float from, float to, float fraction, int increments)
{
    // The general formula below can miss the end by a rounding error, while std::lerp returns it
    // exactly at fraction 1.
    if (increments == 0)
    {
        return std::lerp(from, to, fraction);
    }
    // From 10 to 30 with two loops done and half of the third: 10 + 20 * 2.5 = 60.
    return from + (to - from) * (static_cast<float>(increments) + fraction);
}

Vector2 Towards(Vector2 from, Vector2 to, float fraction, int increments)
{
    return {Towards(from.x, to.x, fraction, increments), Towards(from.y, to.y, fraction, increments)};
}

// The shortest turn from one angle to another, in (-180, 180].
float ShortestTurn(float from, float to)
{
    // fmod keeps the sign of the difference and leaves less than a full turn, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes a turn of 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
    {
        turn -= 360.0f;
    }
    else if (turn <= -180.0f)
    {
        turn += 360.0f;
    }
    return turn;
}

// The punch's offset from the start as a multiple of the punch vector: swings that shrink
// evenly, the backward ones scaled by elasticity, smoothed, and exactly zero at both ends.
float PunchOffset(float fraction, int vibrato, float elasticity)
{
    // One segment more than swings, since the path also has to return to zero; at least one swing
    // keeps the division below from meeting 0.
    const int segments = std::max(vibrato, 1) + 1;
    const auto peak = [&](int k) -> float
    {
        if (k == 0 || k == segments)
        {
            return 0.0f;
        }
        // With a vibrato of 3 the peaks are 1, then 2/3 backwards times elasticity, then 1/3, and
        // 0 at the end.
        const float size = 1.0f - static_cast<float>(k - 1) / static_cast<float>(segments - 1);
        return k % 2 == 1 ? size : -size * elasticity;
    };
    const float u = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(segments);
    // At fraction 1, u equals segments; the cap keeps it in the last segment with within at 1, so
    // the result is the closing zero.
    const int segment = std::min(static_cast<int>(u), segments - 1);
    const float within = u - static_cast<float>(segment);
    const float smooth = (1.0f - std::cos(within * std::numbers::pi_v<float>)) * 0.5f;
    return std::lerp(peak(segment), peak(segment + 1), smooth);
}

} // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

Tween& TweenManager::AnchorPos(RectTransform& rect, Vector2 to, float duration)
{
    // Both closures need the start value, which is unknown until the delay has passed, so they
    // share it on the heap. The other methods that read a start value follow the same pattern.
    auto from = std::make_shared<Vector2>();
    return Add(
        &rect.gameObject(), duration, [&rect, from] { *from = rect.anchoredPosition(); },
        [&rect, from, to](float f, int n) { rect.SetAnchoredPosition(Towards(*from, to, f, n)); });
}

Tween& TweenManager::AnchorPosX(RectTransform& rect, float to, float duration)
{
    auto from = std::make_shared<float>();
    return Add(
        &rect.gameObject(), duration, [&rect, from] { *from = rect.anchoredPosition().x; },
        [&rect, from, to](float f, int n) {
            // y is read back on each step rather than stored, so a tween of y can run at the same
            // time without being overwritten.
            rect.SetAnchoredPosition({Towards(*from, to, f, n), rect.anchoredPosition().y});
        });
}

Tween& TweenManager::AnchorPosY(RectTransform& rect, float to, float duration)
{
    auto from = std::make_shared<float>();
    return Add(
        &rect.gameObject(), duration, [&rect, from] { *from = rect.anchoredPosition().y; },
        [&rect, from, to](float f, int n) {
            rect.SetAnchoredPosition({rect.anchoredPosition().x, Towards(*from, to, f, n)});
        });
}

Tween& TweenManager::Scale(RectTransform& rect, Vector2 to, float duration)
{
    auto from = std::make_shared<Vector2>();
    return Add(
        &rect.gameObject(), duration, [&rect, from] { *from = rect.localScale(); },
        [&rect, from, to](float f, int n) { rect.SetLocalScale(Towards(*from, to, f, n)); });
}

Tween& TweenManager::Scale(RectTransform& rect, float to, float duration)
{
    return Scale(rect, Vector2{to, to}, duration);
}

Tween& TweenManager::ScaleY(RectTransform& rect, float to, float duration)
{
    auto from = std::make_shared<float>();
    return Add(
        &rect.gameObject(), duration, [&rect, from] { *from = rect.localScale().y; },
        [&rect, from, to](float f, int n) {
            rect.SetLocalScale({rect.localScale().x, Towards(*from, to, f, n)});
        });
}

Tween& TweenManager::Rotate(RectTransform& rect, float toDegrees, float duration, RotateMode mode)
{
    struct Turn
    {
        float from = 0.0f;
        float to = 0.0f;
    };
    auto turn = std::make_shared<Turn>();
    return Add(
        &rect.gameObject(), duration,
        [&rect, turn, toDegrees, mode]
        {
            turn->from = rect.localRotation();
            // Settled only at the start, as the shortest turn depends on the angle then. From 350
            // to 10, Fast heads for 370 and turns 20 degrees, while FastBeyond360 goes down the
            // whole 340.
            turn->to = mode == RotateMode::FastBeyond360 ? toDegrees
                                                         : turn->from + ShortestTurn(turn->from, toDegrees);
        },
        [&rect, turn, toDegrees, mode](float f, int n)
        {
            // The fast way ends on the angle as given, not on an equal one a turn away.
            const bool landed = mode == RotateMode::Fast && n == 0 && f == 1.0f;
            rect.SetLocalRotation(landed ? toDegrees : Towards(turn->from, turn->to, f, n));
        });
}

Tween& TweenManager::Fade(Graphic& graphic, float toAlpha, float duration)
{
    auto from = std::make_shared<float>();
    return Add(
        &graphic.gameObject(), duration, [&graphic, from] { *from = graphic.alpha(); },
        [&graphic, from, toAlpha](float f, int n) { graphic.SetAlpha(Towards(*from, toAlpha, f, n)); });
}

Tween& TweenManager::PunchScale(RectTransform& rect, Vector2 punch, float duration, int vibrato,
                                float elasticity)
{
    auto from = std::make_shared<Vector2>();
    const float springiness = std::clamp(elasticity, 0.0f, 1.0f);
    // A punch ends where it began, so increments of a looping punch add nothing.
    return Add(
        &rect.gameObject(), duration, [&rect, from] { *from = rect.localScale(); },
        [&rect, from, punch, vibrato, springiness](float f, int)
        { rect.SetLocalScale(*from + punch * PunchOffset(f, vibrato, springiness)); });
}

Tween& TweenManager::Path(RectTransform& rect, std::vector<Vector2> points, float duration)
{
    struct Route
    {
        std::vector<Vector2> points;
        detail::CatmullRomPath path;
        Vector2 shift; // from the start to the last point, for Incremental loops
    };
    auto route = std::make_shared<Route>();
    route->points = std::move(points);
    return Add(
        &rect.gameObject(), duration,
        [&rect, route]
        {
            std::vector<Vector2> through;
            through.reserve(route->points.size() + 1);
            through.push_back(rect.anchoredPosition());
            through.insert(through.end(), route->points.begin(), route->points.end());
            // Must come before the next line, which moves the points away. The current position is
            // always in the list, so front and back exist even with no points given.
            route->shift = through.back() - through.front();
            route->path = detail::CatmullRomPath(std::move(through));
        },
        [&rect, route](float f, int n)
        { rect.SetAnchoredPosition(route->path.At(f) + route->shift * static_cast<float>(n)); });
}

Tween& TweenManager::Float(GameObject& target, float from, float to, float duration,
                           std::function<void(float)> setter)
{
    return Add(&target, duration, nullptr,
               [from, to, setter = std::move(setter)](float f, int n)
               {
                   if (setter)
                   {
                       setter(Towards(from, to, f, n));
                   }
               });
}

// Zero duration makes the tween end in the same step that makes the call, with OnComplete after
// it. Killing it during the delay without complete drops the call.
Tween& TweenManager::DelayedCall(GameObject& target, float delay, std::function<void()> callback)
{
    // The call is the tween's start, so completing it early makes the call too.
    return Add(&target, 0.0f, std::move(callback), nullptr).SetDelay(delay);
}

int TweenManager::Kill(const GameObject& target, bool complete)
{
    int killed = 0;
    ForEachOf(target,
              [&](Tween& tween)
              {
                  tween.Kill(complete);
                  ++killed;
              });
    return killed;
}

void TweenManager::Kill(TweenHandle handle, bool complete)
{
    if (Tween* tween = Find(handle))
    {
        tween->Kill(complete);
    }
}

int TweenManager::Rewind(const GameObject& target)
{
    int rewound = 0;
    ForEachOf(target,
              [&](Tween& tween)
              {
                  tween.Rewind();
                  ++rewound;
              });
    return rewound;
}

// No tween callback runs here, so neither list changes during the loops. The tweens are only
// marked; a later Step removes them.
void TweenManager::KillAll()
{
    for (const auto& tween : _tweens)
    {
        tween->Kill(false);
    }
    for (const auto& pending : _pending)
    {
        pending.tween->Kill(false);
    }
}

bool TweenManager::IsActive(TweenHandle handle) const
{
    return Find(handle) != nullptr;
}

int TweenManager::CountFor(const GameObject& target) const
{
    int count = 0;
    for (const auto& tween : _tweens)
    {
        count += tween->isAlive() && tween->target() == &target ? 1 : 0;
    }
    for (const auto& pending : _pending)
    {
        count += pending.tween->isAlive() && pending.tween->target() == &target ? 1 : 0;
    }
    return count;
}

int TweenManager::Count() const
{
    int count = 0;
    for (const auto& tween : _tweens)
    {
        count += tween->isAlive() ? 1 : 0;
    }
    for (const auto& pending : _pending)
    {
        count += pending.tween->isAlive() ? 1 : 0;
    }
    return count;
}

void TweenManager::OnTargetDestroyed(const GameObject& target)
{
    for (const auto& tween : _tweens)
    {
        if (tween->target() == &target)
        {
            // Clears the pointer as well, so a later object at the same address is not taken for
            // the old target.
            tween->Orphan();
        }
    }
    for (const auto& pending : _pending)
    {
        if (pending.tween->target() == &target)
        {
            pending.tween->Orphan();
        }
    }
}

// Gives the shortest wait until some tween starts: infinity with no live tween, 0 as soon as one
// is past its delay. A delay of 2 s with 0.5 s elapsed gives 1.5.
double TweenManager::SecondsUntilDue() const
{
    double due = std::numeric_limits<double>::infinity();
    const auto consider = [&due](const Tween& tween)
    {
        if (tween.isAlive())
        {
            due = std::min(due, std::max(0.0, static_cast<double>(tween.delay()) - tween.elapsed()));
        }
    };
    for (const auto& tween : _tweens)
    {
        consider(*tween);
    }
    for (const auto& pending : _pending)
    {
        if (pending.tween)
        {
            consider(*pending.tween);
        }
    }
    return due;
}

void TweenManager::Step(float dt)
{
    // A callback that calls Step during the walk gets nothing done, so no tween advances twice or
    // is erased while it runs.
    if (_stepping)
    {
        return;
    }
    // Without a target's clock yet, steps number themselves, so each counts as a new frame.
    const long long frame = _time != nullptr ? _time->frameCount() : _lastStepFrame + 1;
    // Join compares frame with the last step's, so _lastStepFrame may only be updated afterwards.
    Join(frame);
    _lastStepFrame = frame;

    // New tweens wait in _pending and dead ones stay in place until the walk is over, so
    // callbacks may make and kill tweens freely.
    _stepping = true;
    for (std::size_t i = 0; i < _tweens.size(); ++i)
    {
        Tween& tween = *_tweens[i];
        if (tween.isAlive())
        {
            tween.Advance(dt);
        }
    }
    _stepping = false;
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return !t->isAlive(); });
}

// Lets a tween wait out the frame it was made in, so that it doesn't take in that frame's time.
// One made in frame 7 joins in frame 8, or at a second step within frame 7.
void TweenManager::Join(long long frame)
{
    // A step called again in the same frame means the caller steps by hand without frames:
    // then everything made before this call joins.
    const bool byHand = frame == _lastStepFrame;
    for (auto& pending : _pending)
    {
        if (pending.frame < frame || byHand)
        {
            if (pending.tween->isAlive())
            {
                _tweens.push_back(std::move(pending.tween));
            }
            else
            {
                pending.tween.reset();
            }
        }
    }
    std::erase_if(_pending, [](const Pending& p) { return p.tween == nullptr; });
}

Tween& TweenManager::Add(GameObject* target, float duration, Tween::BeginFn begin, Tween::ApplyFn apply)
{
    if (target != nullptr)
    {
        _time = &target->runtime().time();
    }
    // Without a clock the last step's number is used, which is below the next step's, so the tween
    // joins right then.
    const long long frame = _time != nullptr ? _time->frameCount() : _lastStepFrame;
    _pending.push_back(Pending{
        std::make_unique<Tween>(++_nextId, target, duration, std::move(begin), std::move(apply)), frame});
    // The tween lives on the heap, so this reference survives growth of _pending and the move to
    // _tweens, but not the removal after it ends.
    return *_pending.back().tween;
}

Tween* TweenManager::Find(TweenHandle handle) const
{
    if (!handle.IsSet())
    {
        return nullptr;
    }
    for (const auto& tween : _tweens)
    {
        if (tween->Handle() == handle)
        {
            return tween->isAlive() ? tween.get() : nullptr;
        }
    }
    for (const auto& pending : _pending)
    {
        if (pending.tween->Handle() == handle)
        {
            return pending.tween->isAlive() ? pending.tween.get() : nullptr;
        }
    }
    return nullptr;
}

} // namespace Engine
