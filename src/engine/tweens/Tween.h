#pragma once
// One animated value bound to a target object; made by the TweenManager.
//
//   runtime.tweens().AnchorPosY(ball.rectTransform(), 0.0f, 0.18f)
//       .SetEase(Engine::Ease::OutQuad)
//       .OnComplete([&] { ... });
//
// A tween dies with its target: when the target object is destroyed the tween is killed and
// its callbacks never run. Options are set right after creation, before the next frame.

#include "engine/tweens/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine
{

class GameObject;
class TweenManager;

enum class LoopType
{
    Restart,     // each loop starts from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // each loop continues from where the last one ended
};

/** Names a tween; stays valid (and inert) after the tween ends. */
struct TweenHandle
{
    std::uint64_t id = 0;
    /** whether it names a tween that was made (which may have ended since) */
    bool IsSet() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class Tween
{
public:
    /** called once when the tween starts (after its delay): reads the start value */
    using BeginFn = std::function<void()>;
    /** applies the eased progress of the current loop (backwards on Yoyo's odd loops) and, for
        Incremental loops, the number of whole loops already run (0 for Restart and Yoyo) */
    using ApplyFn = std::function<void(float fraction, int increments)>;

    Tween(std::uint64_t id, GameObject* target, float duration, BeginFn begin, ApplyFn apply);

    /** waits this long before reading the start value; negative or NaN counts as none */
    Tween& SetDelay(float seconds);
    /** the curve of each loop; Unset is OutQuad */
    Tween& SetEase(Ease ease);
    /** loops: the number of runs, -1 (any negative) for endless; 0 counts as 1 */
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /** runs once after the final value is applied, also by Kill with complete; never when orphaned */
    Tween& OnComplete(std::function<void()> callback);
    /** runs after every step that applied a value, the final one included */
    Tween& OnUpdate(std::function<void()> callback);

    /** a handle that outlives the tween, for Kill and IsActive */
    TweenHandle Handle() const { return {_id}; }
    GameObject* target() const { return _target; }
    float duration() const { return _duration; }
    float delay() const { return _delay; }
    /** seconds advanced since creation, the delay included */
    double elapsed() const { return _elapsed; }
    Ease ease() const { return _ease; }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    /** false once the tween has completed, been killed, rewound or orphaned */
    bool isAlive() const { return !_killed; }
    bool isComplete() const { return _complete; }

    /** advances by dt seconds; returns false once the tween has ended */
    bool Advance(float dt);
    /** ends the tween; with complete the end value is applied and the callback runs */
    void Kill(bool complete = false);
    /** puts the target back at the start value and ends the tween without callback */
    void Rewind();
    /** forget the target (it is being destroyed); the tween ends without callback */
    void Orphan();

private:
    void Begin();
    /** the loop index and the time into that loop after t seconds of running */
    void Locate(double t, int& loop, double& loopTime) const;
    void ApplyAt(double loopTime, int loop);
    /** the end value of the last loop, or of the current one when the tween loops without end */
    void ApplyEnd(int loop);
    bool isEndless() const { return _loops < 0; }

    std::uint64_t _id;
    GameObject* _target;
    float _duration;
    float _delay = 0.0f;
    Ease _ease = Ease::Unset;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    BeginFn _begin;
    ApplyFn _apply;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
    double _elapsed = 0.0; // time since creation, delay included; double so long runs keep frame accuracy
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
};

} // namespace Engine
