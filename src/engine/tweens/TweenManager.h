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

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class GameObject;
class Graphic;
class RectTransform;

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
    Tween& AnchorPos(RectTransform& rect, Vector2 to, float duration);
    Tween& AnchorPosX(RectTransform& rect, float to, float duration);
    Tween& AnchorPosY(RectTransform& rect, float to, float duration);
    Tween& Scale(RectTransform& rect, Vector2 to, float duration);
    Tween& Scale(RectTransform& rect, float to, float duration);
    Tween& ScaleY(RectTransform& rect, float to, float duration);
    Tween& Rotate(RectTransform& rect, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
    /** the colour alpha of an image or text */
    Tween& Fade(Graphic& graphic, float toAlpha, float duration);
    /** shakes the scale around its start value and returns to it; vibrato: oscillations, elasticity 0..1 */
    Tween& PunchScale(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    /** moves the anchored position through the points along a Catmull-Rom spline from the start value */
    Tween& Path(RectTransform& rect, std::vector<Vector2> points, float duration);
    /** a plain number from one value to another, bound to target for its lifetime */
    Tween& Float(GameObject& target, float from, float to, float duration, std::function<void(float)> setter);
    /** calls back after a delay of game time, bound to target */
    Tween& DelayedCall(GameObject& target, float delay, std::function<void()> callback);

    /** all tweens of the object: ended, with complete their end values applied and callbacks run */
    int Kill(const GameObject& target, bool complete = false);
    void Kill(TweenHandle handle, bool complete = false);
    /** all tweens of the object back to their start values, ended without callbacks */
    int Rewind(const GameObject& target);
    void KillAll();
    bool IsActive(TweenHandle handle) const;
    int CountFor(const GameObject& target) const;
    int Count() const;

    /** the target is being destroyed: its tweens end silently */
    void OnTargetDestroyed(const GameObject& target);

    /** advances every tween by dt; finished and killed ones are dropped */
    void Step(float dt);

private:
    Tween& Add(GameObject* target, float duration, Tween::BeginFn begin, Tween::ApplyFn apply);
    Tween* Find(TweenHandle handle) const;

    std::vector<std::unique_ptr<Tween>> _tweens;
    std::vector<std::unique_ptr<Tween>> _pending; // made during a step; join after it
    std::uint64_t _nextId = 0;
    bool _stepping = false;
};

} // namespace Engine
