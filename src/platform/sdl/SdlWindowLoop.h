#pragma once
// The windowed game loop. Each frame waits, asleep in SDL_WaitEventTimeout, for the next frame's
// moment (120 a second), handles the window's events on the way, then runs the runtime's frame
// with the real elapsed time (at most 0.1 s, so a stalled window does not jump the game ahead).
// Together with the presenter, which skips unchanged pictures, an idle game uses next to no CPU.
//
//   Platform::SdlWindowLoop loop(runtime, window, presenter, input);
//   while (!loop.closed()) { loop.RunFrame(); }

#include "engine/Runtime.h"
#include "platform/IFrameLoop.h"

#include <SDL.h>

namespace Platform
{

class SdlInput;
class SdlPresenter;
class SdlWindow;

class SdlWindowLoop final : public IFrameLoop
{
public:
    static constexpr double kFrameSeconds = 1.0 / 120.0;
    static constexpr double kLongestFrame = 0.1;

    SdlWindowLoop(Engine::Runtime& runtime, SdlWindow& window, SdlPresenter& presenter, SdlInput& input);

    /** sleeps until the next frame's moment while handling events, then runs one frame */
    void RunFrame() override;
    /** draws the scene now and saves it before presenting */
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    /** true once the window was closed */
    bool closed() const override { return _closed; }

    /** runs frames until the window is closed */
    void Run();

private:
    void Handle(const SDL_Event& event);
    void ApplyWindowSize();

    Engine::Runtime& _runtime;
    SdlWindow& _window;
    SdlPresenter& _presenter;
    SdlInput& _input;
    double _frequency;
    Uint64 _next = 0; // the performance counter at the next frame's moment
    Uint64 _last = 0; // the counter at the previous frame
    bool _closed = false;
};

} // namespace Platform
