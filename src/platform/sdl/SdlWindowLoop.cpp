#include "platform/sdl/SdlWindowLoop.h"

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform
{

SdlWindowLoop::SdlWindowLoop(Engine::Runtime& runtime, SdlWindow& window, SdlPresenter& presenter,
                             SdlInput& input)
    : _runtime(runtime), _window(window), _presenter(presenter), _input(input),
      _frequency(static_cast<double>(SDL_GetPerformanceFrequency()))
{
    ApplyWindowSize();
}

void SdlWindowLoop::ApplyWindowSize()
{
    int width = 0;
    int height = 0;
    _window.PixelSize(width, height);
    if (width != _runtime.windowWidth() || height != _runtime.windowHeight())
    {
        _runtime.SetWindowSize(width, height);
    }
    _presenter.Invalidate();
}

Uint64 SdlWindowLoop::Period() const
{
    // Animations that run while nobody touches the game look the same at 60 frames a second, and so
    // does a fade over the whole window, the dearest frame in software; the finger's line and what
    // answers it get the full rate.
    const Uint64 now = SDL_GetPerformanceCounter();
    const bool active =
        _lastInput != 0 && now - _lastInput < static_cast<Uint64>(_frequency * kIdleAfterSeconds);
    const bool full = active && !_presenter.lastFrameCoveredMost();
    return static_cast<Uint64>(_frequency * (full ? kFrameSeconds : kIdleFrameSeconds));
}

void SdlWindowLoop::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        NoteInput();
        break;
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ApplyWindowSize();
            break;
        case SDL_WINDOWEVENT_RESIZED:
            _window.NoteResized(event.window.data1, event.window.data2);
            ApplyWindowSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            _presenter.Invalidate();
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        _runtime.Pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        _runtime.Pause(false);
        break;
    case SDL_KEYDOWN:
        NoteInput();
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
        {
            _window.ToggleFullscreen();
            // Without a window manager no size event may follow: the picture is drawn anew at once.
            ApplyWindowSize();
        }
        break;
    default:
        break;
    }
    _input.Handle(event);
}

void SdlWindowLoop::RunFrame()
{
    const Uint64 period = static_cast<Uint64>(_frequency * kFrameSeconds);
    if (_next == 0)
    {
        _last = SDL_GetPerformanceCounter();
        _next = _last + period;
    }
    SDL_Event event;
    for (;;)
    {
        while (SDL_PollEvent(&event) != 0)
        {
            Handle(event);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= _next || _closed)
        {
            break;
        }
        // Rounded up: waking a little late costs nothing (the schedule keeps its pace), waking
        // early would mean spinning.
        const double remaining = static_cast<double>(_next - now) / _frequency;
        const int milliseconds = std::max(1, static_cast<int>(std::ceil(remaining * 1000.0)));
        if (SDL_WaitEventTimeout(&event, milliseconds) != 0)
        {
            Handle(event);
        }
    }
    Finish(SDL_GetPerformanceCounter(), false, period);
}

Uint64 SdlWindowLoop::DueAt() const
{
    if (_woken || _presenter.needsDraw())
    {
        return _next;
    }
    const double seconds = _runtime.SecondsUntilDue();
    if (seconds <= 0.0)
    {
        return _next;
    }
    if (!std::isfinite(seconds) || seconds > 1e6)
    {
        return 0;
    }
    // Game time stood at the last frame's counter; the due moment is that far past it.
    const auto later = _last + static_cast<Uint64>(std::ceil(seconds * _frequency));
    return std::max(later, _next);
}

void SdlWindowLoop::NoteInput()
{
    _lastInput = SDL_GetPerformanceCounter();
    // A frame scheduled at the idle rate comes at the full rate's moment instead.
    const Uint64 period = static_cast<Uint64>(_frequency * kFrameSeconds);
    if (_last != 0 && _next > _last + period && !_presenter.lastFrameCoveredMost())
    {
        _next = _last + period;
    }
}

bool SdlWindowLoop::RunDueFrame(double timeoutSeconds)
{
    const Uint64 period = Period();
    if (_next == 0)
    {
        _last = SDL_GetPerformanceCounter();
        _next = _last;
        _woken = true; // the first picture
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const bool bounded = timeoutSeconds >= 0.0;
    const Uint64 giveUp = start + static_cast<Uint64>(std::max(timeoutSeconds, 0.0) * _frequency);
    bool slept = false;
    SDL_Event event;
    for (;;)
    {
        while (SDL_PollEvent(&event) != 0)
        {
            Handle(event);
            _woken = true;
        }
        if (_closed)
        {
            return false;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 due = DueAt();
        if (due != 0 && now >= due)
        {
            break;
        }
        if (due == 0 || due - now > period)
        {
            slept = true; // a sleep beyond the frame rate: the next frame's time is the time slept
        }
        Uint64 until = due;
        if (bounded && (until == 0 || until > giveUp))
        {
            if (now >= giveUp)
            {
                return false;
            }
            until = giveUp;
        }
        int milliseconds = -1;
        if (until != 0)
        {
            // Rounded up: waking a little late costs nothing, waking early would mean spinning.
            const double remaining = static_cast<double>(until - now) / _frequency;
            milliseconds = std::max(1, static_cast<int>(std::ceil(remaining * 1000.0)));
        }
        const int got = milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
        if (got != 0)
        {
            Handle(event);
            _woken = true;
        }
    }
    Finish(SDL_GetPerformanceCounter(), slept, Period());
    return true;
}

void SdlWindowLoop::Finish(Uint64 now, bool slept, Uint64 period)
{
    double dt = static_cast<double>(now - _last) / _frequency;
    if (!slept)
    {
        dt = std::min(dt, kLongestFrame);
    }
    _last = now;
    _next += period;
    if (now > _next)
    {
        // Far behind (a stall, a debugger, a sleep): start a fresh schedule instead of racing to catch up.
        _next = now + period;
    }
    _woken = false;
    _runtime.Frame(dt, &_presenter);
    _untilTrim -= dt;
    if (_untilTrim <= 0.0)
    {
        // After start-up's loading, then now and then: freed copies of pictures leave holes in the heap,
        // and glibc gives such pages back only when asked (a fraction of a millisecond).
        _untilTrim = kTrimSeconds;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

bool SdlWindowLoop::SaveScreenshot(const std::filesystem::path& file, std::string& error)
{
    return _presenter.Screenshot(_runtime, file, error);
}

void SdlWindowLoop::Run()
{
    while (!_closed)
    {
        RunDueFrame();
    }
}

} // namespace Platform
