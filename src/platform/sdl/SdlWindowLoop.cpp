#include "platform/sdl/SdlWindowLoop.h"

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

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

void SdlWindowLoop::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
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
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
        {
            _window.ToggleFullscreen();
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
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = std::min(static_cast<double>(now - _last) / _frequency, kLongestFrame);
    _last = now;
    _next += period;
    if (now > _next)
    {
        // Far behind (a stall, a debugger): start a fresh schedule instead of racing to catch up.
        _next = now + period;
    }
    _runtime.Frame(dt, &_presenter);
}

bool SdlWindowLoop::SaveScreenshot(const std::filesystem::path& file, std::string& error)
{
    return _presenter.Screenshot(_runtime, file, error);
}

void SdlWindowLoop::Run()
{
    while (!_closed)
    {
        RunFrame();
    }
}

} // namespace Platform
