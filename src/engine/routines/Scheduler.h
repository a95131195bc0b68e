#pragma once
// Runs the routines of every component. The runtime calls Step once per frame after the
// components' Update, and EndOfFrame after the render step. Routines resume in the order they
// were started; one started during a step runs to its first wait at once and is resumed from
// the next step on.

#include "engine/routines/Routine.h"

#include <cstdint>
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
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;
    int CountFor(const Component& host) const;

    /** resumes every routine whose wait is over (next frame, elapsed seconds, condition) */
    void Step();
    /** resumes the routines waiting for the end of the frame */
    void EndOfFrame();

private:
    struct Entry;
    void Resume(Entry& entry);
    void Compact();

    const Time& _time;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    int _stepping = 0;
};

} // namespace Engine
