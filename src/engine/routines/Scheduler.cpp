#include "engine/routines/Scheduler.h"

#include "engine/scene/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine
{

namespace
{

constexpr double kDeadlineSlack = 1e-9;

// Durations arrive as floats: 0.15f is 0.1500000059... and would resume a frame late at
// 120 frames a second. Read the float as the decimal it was written as instead.
double WrittenSeconds(double seconds)
{
    if (std::isnan(seconds))
    {
        return 0.0;
    }
    if (std::isinf(seconds))
    {
        return seconds;
    }
    const float value = static_cast<float>(seconds);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double decimal = seconds;
    if (written.ec == std::errc{})
    {
        std::from_chars(text, written.ptr, decimal);
    }
    return decimal;
}

} // namespace

struct Scheduler::Entry
{
    std::uint64_t id = 0;
    const Component* host = nullptr;
    Routine::Handle root;    // owned; frees the awaited children with it
    Routine::Handle current; // the innermost routine: root or a child it awaits
    double deadline = 0.0;   // for a Seconds wait, set when the wait begins
    bool running = false;    // inside resume or a condition check right now
    bool ended = false;
};

Scheduler::Scheduler(const Time& time) : _time(time) {}

Scheduler::~Scheduler()
{
    ++_busy;
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        End(*_entries[i]);
    }
}

RoutineHandle Scheduler::Start(Component& host, Routine routine)
{
    if (!routine.IsValid())
    {
        return {};
    }
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.id = ++_nextId;
    entry.host = &host;
    entry.root = routine.Release();
    entry.current = entry.root;
    _entries.push_back(std::move(owned));

    const RoutineHandle handle{entry.id};
    ++_busy;
    Resume(entry);
    --_busy;
    Compact();
    return handle;
}

void Scheduler::Stop(RoutineHandle handle)
{
    ++_busy;
    if (Entry* entry = Find(handle))
    {
        End(*entry);
    }
    --_busy;
    Compact();
}

void Scheduler::StopAll(const Component& host)
{
    ++_busy;
    // By index: a frame's destructors may start routines, which are appended.
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        if (_entries[i]->host == &host)
        {
            End(*_entries[i]);
        }
    }
    --_busy;
    Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const
{
    const Entry* entry = Find(handle);
    return entry != nullptr && !entry->ended;
}

int Scheduler::Count() const
{
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->ended; }));
}

int Scheduler::CountFor(const Component& host) const
{
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const auto& e) { return !e->ended && e->host == &host; }));
}

double Scheduler::NextDueTime() const
{
    double due = std::numeric_limits<double>::infinity();
    const double now = _time.time();
    for (const auto& entry : _entries)
    {
        if (entry->ended || !entry->current)
        {
            continue;
        }
        const RoutineWait& wait = entry->current.promise().wait;
        if (wait.kind != RoutineWait::Kind::Seconds)
        {
            return now;
        }
        due = std::min(due, entry->deadline - kDeadlineSlack);
    }
    return std::max(due, now);
}

void Scheduler::Step()
{
    ++_busy;
    // Routines started during the walk are appended past `count`: they wait for the next step.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry& entry = *_entries[i];
        if (entry.ended || entry.running)
        {
            continue;
        }
        if (IsDue(entry))
        {
            Resume(entry);
        }
    }
    --_busy;
    Compact();
}

void Scheduler::EndOfFrame()
{
    ++_busy;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry& entry = *_entries[i];
        if (!entry.ended && !entry.running &&
            entry.current.promise().wait.kind == RoutineWait::Kind::EndOfFrame)
        {
            Resume(entry);
        }
    }
    --_busy;
    Compact();
}

void Scheduler::Resume(Entry& entry)
{
    entry.running = true;
    for (;;)
    {
        Routine::promise_type& promise = entry.current.promise();
        // A wait the engine does not know (a foreign awaitable) reads as "next frame".
        promise.wait = RoutineWait{};
        entry.current.resume();
        if (entry.ended)
        {
            break;
        }
        if (entry.current.done())
        {
            if (entry.current == entry.root)
            {
                entry.ended = true;
                break;
            }
            // The awaiting routine goes on in the same step; its frame frees the child.
            entry.current = entry.current.promise().parent;
            continue;
        }
        const RoutineWait& wait = entry.current.promise().wait;
        if (wait.kind == RoutineWait::Kind::Child)
        {
            entry.current = Routine::Handle::from_address(wait.child.address());
            continue;
        }
        if (wait.kind == RoutineWait::Kind::Seconds)
        {
            entry.deadline = _time.time() + WrittenSeconds(wait.seconds);
        }
        break;
    }
    entry.running = false;
    if (entry.ended)
    {
        End(entry);
    }
}

bool Scheduler::IsDue(Entry& entry)
{
    const RoutineWait& wait = entry.current.promise().wait;
    switch (wait.kind)
    {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Seconds:
        return _time.time() >= entry.deadline - kDeadlineSlack;
    case RoutineWait::Kind::Until:
    {
        if (wait.predicate == nullptr || !*wait.predicate)
        {
            return true;
        }
        // The condition lives in the routine's frame: a stop from inside it must not free it.
        entry.running = true;
        const bool holds = (*wait.predicate)();
        entry.running = false;
        if (entry.ended)
        {
            End(entry);
            return false;
        }
        return holds;
    }
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Child:
        return false;
    }
    return false;
}

void Scheduler::End(Entry& entry)
{
    entry.ended = true;
    if (entry.running || !entry.root)
    {
        return;
    }
    entry.current = {};
    // Cleared before destroy: destructors in the frame may call back into the scheduler.
    const Routine::Handle root = std::exchange(entry.root, {});
    root.destroy();
}

Scheduler::Entry* Scheduler::Find(RoutineHandle handle) const
{
    if (!handle.IsSet())
    {
        return nullptr;
    }
    // Entries stay in start order, so their ids ascend.
    const auto it =
        std::lower_bound(_entries.begin(), _entries.end(), handle.id,
                         [](const std::unique_ptr<Entry>& e, std::uint64_t id) { return e->id < id; });
    return it != _entries.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

void Scheduler::Compact()
{
    if (_busy > 0)
    {
        return;
    }
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->ended && !e->root; });
}

} // namespace Engine
