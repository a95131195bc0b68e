#pragma once
// The countdown between two series of rewards. Its start moment is kept in the stored preferences,
// so a countdown goes on across restarts by the wall clock; while the game runs it counts down one
// second of game time at a time on its host's routines.
//
//   Services::RewardTimer timer(root, 10800.0);     // the host must outlive the timer
//   if (!timer.CheckCompleted()) { timer.Start(10800.0); }
//   timer.OnUpdate.Subscribe([](double left) { ... });

#include "base/IInjectionObject.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{
class Component;
} // namespace Engine

namespace Services
{

class RewardTimer final : public IInjectionObject
{
public:
    static constexpr const char* TimerKey = "reward-timer";
    static constexpr const char* kFutureStartError =
        "{0}: the stored \"reward-timer\" {1} lies in the future; the countdown starts now";

    /** the countdown of this many seconds, completed false, nothing left and no routine yet */
    RewardTimer(Engine::Component& runner, double time);
    ~RewardTimer() override;
    RewardTimer(const RewardTimer&) = delete;
    RewardTimer& operator=(const RewardTimer&) = delete;

    /** a countdown began (also one with nothing left) */
    Engine::Event<> OnStart;
    /** one second went by; the seconds left, 0 or less on the last step */
    Engine::Event<double> OnUpdate;
    /** the countdown ran out */
    Engine::Event<> OnComplete;

    /** the full length of the countdown in seconds */
    double Time() const { return _time; }
    /** the seconds left */
    double TimeDelta() const { return _timeDelta; }
    /** true once the countdown has run out */
    bool IsCompleted() const { return _isCompleted; }

    /** decides from the stored start whether the countdown has run out; when it has, nothing is left and
     *  OnComplete is raised; it never starts or stops the routine. A stored start in the future is stored
     *  anew as now, with an error line */
    bool CheckCompleted();
    /** counts down what is left of a countdown of this length: all of it when completed, what the stored
     *  start leaves (never more than time), or nothing without a stored start */
    void Start(double time);
    /** stops the running countdown; nothing when none was started */
    void StopTimer();
    /** stores the wall clock's present moment as the start of the countdown */
    void SaveTime();

    /** the stored text as ticks: blanks around it and a sign allowed; nothing when it is not a number */
    static std::optional<std::int64_t> ParseTicks(std::string_view text);

private:
    Engine::Routine Timer();
    /** the stored start, when there is one greater than 0; one in the future is moved to now */
    std::optional<std::int64_t> StoredStart();
    bool HasElapsed();
    std::int64_t NowTicks() const;

    Engine::Component& _runner;
    double _time;
    double _timeDelta = 0.0;
    bool _isCompleted = false;
    Engine::RoutineHandle _routine;
};

} // namespace Services
