#pragma once
// Makes and steps every tween of the game. The runtime steps it once per frame after the
// routines. A tween made during a frame first advances in the next frame's tween step.
//
//   auto& tweens = runtime.tweens();
//   tweens.AnchorPos(panel, {0, 0}, 0.5f).SetEase(Engine::Ease::OutBack);
//   tweens.Scale(ball, 1.2f, 0.2f).OnComplete([&] { tweens.Scale(ball, 1.0f, 0.2f); });
//   tweens.Fade(background, 0.0f, 0.3f);
//   tweens.Kill(ball.gameObject());   // all tweens of an object, no callbacks

#include "engine/core/Vector2.h"
#include "engine/tweens/Tween.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class GameObject;
class Graphic;
class RectTransform;
class Time;

enum class RotateMode
{
    Fast,          // the shortest way round, at most 180 degrees
    FastBeyond360, // exactly to the given angle, possibly several turns
};

class TweenManager
{
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Factories. The start value is read when the tween starts (after its delay).
    /** the anchored position */
    Tween& AnchorPos(RectTransform& rect, Vector2 to, float duration);
    /** the anchored position's x; y stays free for other tweens */
    Tween& AnchorPosX(RectTransform& rect, float to, float duration);
    /** the anchored position's y; x stays free for other tweens */
    Tween& AnchorPosY(RectTransform& rect, float to, float duration);
    /** the local scale */
    Tween& Scale(RectTransform& rect, Vector2 to, float duration);
    /** the local scale, the same on both axes */
    Tween& Scale(RectTransform& rect, float to, float duration);
    /** the local scale's y; x stays free for other tweens */
    Tween& ScaleY(RectTransform& rect, float to, float duration);
    /** the local rotation in degrees, by the shortest turn unless the mode says otherwise */
    Tween& Rotate(RectTransform& rect, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
    /** the colour alpha of an image or text */
    Tween& Fade(Graphic& graphic, float toAlpha, float duration);
    /** shakes the scale around its start value and returns to it; vibrato: oscillations, elasticity 0..1 */
    Tween& PunchScale(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
    /** moves the anchored position through the points along a Catmull-Rom spline from the start value */
    Tween& Path(RectTransform& rect, std::vector<Vector2> points, float duration);
    /** a plain number from one value to another, bound to target for its lifetime */
    Tween& Float(GameObject& target, float from, float to, float duration, std::function<void(float)> setter);
    /** calls back after a delay of game time, bound to target */
    Tween& DelayedCall(GameObject& target, float delay, std::function<void()> callback);

    /** all tweens of the object: ended, with complete their end values applied and callbacks run */
    int Kill(const GameObject& target, bool complete = false);
    /** Kill for one tween; a handle of a finished tween is ignored */
    void Kill(TweenHandle handle, bool complete = false);
    /** all tweens of the object back to their start values, ended without callbacks */
    int Rewind(const GameObject& target);
    /** ends every tween, including those made this frame, without callbacks */
    void KillAll();
    /** true from creation until the tween finishes or is killed */
    bool IsActive(TweenHandle handle) const;
    /** the live tweens bound to the object, including those made this frame */
    int CountFor(const GameObject& target) const;
    /** all live tweens, including those made this frame */
    int Count() const;

    /** seconds until a tween next changes something: 0 while one runs (or was made this frame
        and starts at once), the rest of the shortest delay, infinity when there are none */
    double SecondsUntilDue() const;

    /** the target is being destroyed: its tweens end silently */
    void OnTargetDestroyed(const GameObject& target);

    /** advances every tween by dt; finished and killed ones are dropped */
    void Step(float dt);

private:
    /** calls fn for each live tween of the target; tweens made by fn's callbacks are left out */
    template <typename Fn> void ForEachOf(const GameObject& target, Fn&& fn)
    {
        const std::size_t tweens = _tweens.size();
        const std::size_t pending = _pending.size();
        for (std::size_t i = 0; i < tweens; ++i)
        {
            if (_tweens[i]->isAlive() && _tweens[i]->target() == &target)
            {
                fn(*_tweens[i]);
            }
        }
        for (std::size_t i = 0; i < pending; ++i)
        {
            if (_pending[i].tween->isAlive() && _pending[i].tween->target() == &target)
            {
                fn(*_pending[i].tween);
            }
        }
    }
    /** moves the tweens made before this frame from _pending into the walk */
    void Join(long long frame);
    Tween& Add(GameObject* target, float duration, Tween::BeginFn begin, Tween::ApplyFn apply);
    Tween* Find(TweenHandle handle) const;

    struct Pending
    {
        std::unique_ptr<Tween> tween;
        long long frame = 0; // the frame count when it was made
    };

    std::vector<std::unique_ptr<Tween>> _tweens;
    std::vector<Pending> _pending; // made since their frame's step; they join the next frame's step
    const Time* _time = nullptr;   // the targets' clock, known from the first tween made
    long long _lastStepFrame = -1;
    std::uint64_t _nextId = 0;
    bool _stepping = false;
};

} // namespace Engine
