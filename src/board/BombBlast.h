#pragma once
// How a bomb's blast looks where the tapped ball was: a white-hot flash, a shock ring racing out, the
// ball's burst with a wide spray of sparks in its colour and white, and the balls around it squashed by
// the blow for a moment. It only shows: the ball leaves and its column refills at once, as without it.
// Every piece plays by tweens on its own objects (a squash on its ball's), so a board destroyed
// mid-blast takes them along. Only the blast's neighbourhood is drawn again, never the whole board.
//
//   auto& blast = blastLayer.AddComponent<Gameplay::BombBlast>(bursts);
//   blast.Play(ball, neighbours);   // before the ball goes back to the pool

#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class Image;
}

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
    /** the balls around: squashed to this scale and back, each way in this time */
    static constexpr float kSquash = 0.8f;
    static constexpr float kSquashDuration = 0.08f;

    /** bursts: where the sparks come from */
    BombBlast(Engine::GameObject& gameObject, BurstPool& bursts);

    /** plays the blast where the ball is, in its colour and size, and squashes the balls around it; a
        blast still playing starts over */
    void Play(const BallController& ball, const std::vector<BallController*>& around);
    /** true while the flash or the ring shows */
    bool IsPlaying() const;

    /** null until the first blast */
    const Engine::Image* Flash() const { return _flash; }
    const Engine::Image* Ring() const { return _ring; }

private:
    Engine::Image& MakePiece(const char* name, const char* sprite);

    BurstPool& _bursts;
    // Children of this object, made at the first blast.
    Engine::Image* _flash = nullptr;
    Engine::Image* _ring = nullptr;
};

} // namespace Gameplay
