#pragma once
// How a bomb's blast looks where the tapped ball was: a white-hot flash, a shock ring racing out, the
// ball's burst with a wide spray of sparks in its colour and white, and a short shake of the balls. It
// only shows: the ball leaves and its column refills at once, as without it. Every piece plays by tweens
// on its own objects (the shake on the shaken layer's), so a board destroyed mid-blast takes them along.
//
//   auto& blast = blastLayer.AddComponent<Gameplay::BombBlast>(bursts, ballsLayer.rectTransform());
//   blast.Play(ball);   // before the ball goes back to the pool

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tweens/Tween.h"

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace Gameplay
{

class BallController;
class BurstPool;

class BombBlast final : public Engine::Component
{
public:
    /** the flash: its size against the ball, how fast it opens and how long it takes to fade */
    static constexpr float kFlashSize = 2.6f;
    static constexpr float kFlashOpen = 0.06f;
    static constexpr float kFlashDuration = 0.32f;
    /** the shock ring: from and to what size against the ball, and how long it races out */
    static constexpr float kRingFrom = 0.7f;
    static constexpr float kRingTo = 3.2f;
    static constexpr float kRingDuration = 0.4f;
    /** the balls' shake: how long, and how far at first against a ball's size */
    static constexpr float kShakeDuration = 0.3f;
    static constexpr float kShakeReach = 0.1f;
    static constexpr Engine::Color kFlashColor{1.0f, 0.95f, 0.8f, 1.0f};

    /** bursts: where the sparks come from; shaken: the layer of the balls, shaken around where it rests */
    BombBlast(Engine::GameObject& gameObject, BurstPool& bursts, Engine::RectTransform& shaken);

    /** plays the blast where the ball is, in its colour and size; a blast still playing starts over */
    void Play(const BallController& ball);
    /** true while the flash or the ring shows or the balls shake */
    bool IsPlaying() const;

    /** null until the first blast */
    const Engine::Image* Flash() const { return _flash; }
    const Engine::Image* Ring() const { return _ring; }

private:
    Engine::Image& MakePiece(const char* name, const char* sprite);
    void Shake(float reach);

    BurstPool& _bursts;
    Engine::RectTransform& _shaken;
    // Children of this object, made at the first blast.
    Engine::Image* _flash = nullptr;
    Engine::Image* _ring = nullptr;
    Engine::Vector2 _rest; // the shaken layer's place, read when a shake starts from rest
    Engine::TweenHandle _shake;
};

} // namespace Gameplay
