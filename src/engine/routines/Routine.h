#pragma once
// Timed routines on C++20 coroutines, hosted by a Component and resumed once per frame.
//
//   Engine::Routine Blink(Engine::Image& image)
//   {
//       for (int i = 0; i < 3; ++i)
//       {
//           image.SetAlpha(0.0f);
//           co_await Engine::WaitForSeconds{0.2f};   // game time
//           image.SetAlpha(1.0f);
//           co_await Engine::NextFrame{};
//       }
//       co_await Engine::WaitUntil{[&] { return ready; }};   // checked once a frame
//       co_await Engine::WaitForEndOfFrame{};                 // after the frame's render step
//   }
//   RoutineHandle h = component.StartCoroutine(Blink(image));   // runs to the first wait now
//   component.StopCoroutine(h);
//
// A routine can also wait for another one: co_await ChildRoutine(); the child starts at once on
// the same host and the parent goes on in the frame the child ends.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine
{

class Scheduler;

/** How a suspended routine waits; set by the awaitables below. */
struct RoutineWait
{
    enum class Kind
    {
        None,
        NextFrame,
        Seconds,
        EndOfFrame,
        Until,
        Child,
    };
    Kind kind = Kind::None;
    double seconds = 0.0; // Kind::Seconds: the duration, turned into a deadline on suspend
    const std::function<bool()>* predicate = nullptr; // Kind::Until: owned by the awaitable in the frame
    std::coroutine_handle<> child;                    // Kind::Child
};

class [[nodiscard("a Routine does nothing until StartCoroutine runs it")]] Routine
{
public:
    struct promise_type
    {
        RoutineWait wait;
        std::coroutine_handle<promise_type> parent; // set when awaited by another routine
        bool done = false;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept
        {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine && other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        Reset();
    }

    /** whether it still owns a coroutine frame; false once moved from or released */
    bool IsValid() const
    {
        return static_cast<bool>(_handle);
    }
    /** gives up ownership of the coroutine frame (the scheduler takes it) */
    Handle Release()
    {
        return std::exchange(_handle, {});
    }

    // Awaiting a routine from another routine: the child joins the scheduler at once.
    bool await_ready() const noexcept
    {
        return !_handle || _handle.done();
    }
    template <typename P> void await_suspend(std::coroutine_handle<P> parent)
    {
        static_assert(std::is_same_v<P, promise_type>,
                      "co_await on a Routine works only inside a function that returns Engine::Routine");
        _handle.promise().parent = parent;
        parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0.0, nullptr, _handle};
    }
    void await_resume() noexcept {}

private:
    void Reset()
    {
        if (_handle)
        {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

/** Names a started routine; stopping through a handle of a finished routine does nothing. */
struct RoutineHandle
{
    std::uint64_t id = 0;
    /** whether it names a started routine (which may have finished since) */
    bool IsSet() const { return id != 0; }
    /** drops the handle on purpose: the routine runs on and ends by itself */
    void Detach() {}
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail
{
template <typename P> void SetWait(std::coroutine_handle<P> h, RoutineWait wait)
{
    static_assert(std::is_same_v<P, Routine::promise_type>,
                  "engine waits can only be awaited inside a function that returns Engine::Routine");
    h.promise().wait = wait;
}
} // namespace detail

/** resumes in the next frame's routine step */
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) const
    {
        detail::SetWait(h, RoutineWait{RoutineWait::Kind::NextFrame, 0.0, nullptr, {}});
    }
    void await_resume() const noexcept {}
};

/** resumes in the first routine step at which this many seconds of game time have passed */
struct WaitForSeconds
{
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) const
    {
        detail::SetWait(h,
                        RoutineWait{RoutineWait::Kind::Seconds, static_cast<double>(seconds), nullptr, {}});
    }
    void await_resume() const noexcept {}
};

/** resumes after the render step of the current frame */
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) const
    {
        detail::SetWait(h, RoutineWait{RoutineWait::Kind::EndOfFrame, 0.0, nullptr, {}});
    }
    void await_resume() const noexcept {}
};

/** checks the condition in every routine step from the next frame on; resumes when it holds */
struct WaitUntil
{
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    template <typename P> void await_suspend(std::coroutine_handle<P> h) const
    {
        detail::SetWait(h, RoutineWait{RoutineWait::Kind::Until, 0.0, &condition, {}});
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
