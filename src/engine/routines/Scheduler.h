#pragma once
// Runs the routines of every component. The runtime calls Step once per frame after the
// components' Update, and EndOfFrame after the render step. Routines resume in the order they
// were started; one started during a step runs to its first wait at once and is resumed from
// the next step on.

#include "engine/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class Component;
class Time;

class Scheduler
{
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /** takes the routine, runs it to its first wait and keeps it until it ends or is stopped */
    RoutineHandle Start(Component& host, Routine routine);
    /** ends the routine and the routines it awaits; a running one is freed once it reaches its next wait */
    void Stop(RoutineHandle handle);
    /** Stop for every routine of the host */
    void StopAll(const Component& host);
    /** true until the routine ends or is stopped */
    bool IsRunning(RoutineHandle handle) const;
    /** started routines still running; an awaited child counts with the routine that awaits it */
    int Count() const;
    /** Count for the routines one host started */
    int CountFor(const Component& host) const;

    /** the game time at which a routine next wants to run: now when one waits for a frame or a
        condition (checked every frame), the earliest deadline of those waiting seconds, infinity
        when none runs; a loop that sleeps until then misses nothing */
    double NextDueTime() const;

    /** resumes every routine whose wait is over (next frame, elapsed seconds, condition) */
    void Step();
    /** resumes the routines waiting for the end of the frame */
    void EndOfFrame();

private:
    struct Entry;
    /** runs the routine to its next wait, stepping into awaited children and back out of ended ones */
    void Resume(Entry& entry);
    bool IsDue(Entry& entry);
    /** marks the entry ended and frees its frames unless it is running right now */
    void End(Entry& entry);
    Entry* Find(RoutineHandle handle) const;
    /** drops ended entries; only when no routine or scheduler walk is under way */
    void Compact();

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries; // in start order; entries keep their address
    std::uint64_t _nextId = 0;
    int _busy = 0; // depth of walks and resumes in progress
};

} // namespace Engine
