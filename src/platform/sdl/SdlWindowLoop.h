#pragma once
// The windowed game loop. Run() sleeps in SDL_WaitEventTimeout until a frame has work: an event
// arrived, the picture must be redrawn (resized, uncovered), or the runtime says something is due
// (a running tween, a routine waiting a frame or until a deadline, a component's request). Frames
// are at most 120 a second while the player is at the controls and 60 once they have been left
// alone a second (a pulsing hint, a lesson's hand, a popup fading in); a frame after a sleep advances game
// time by the real time slept, so waits of seconds end on time, while a frame late for other reasons (a
// stall) counts at most 0.1 s. The presenter skips unchanged pictures, so a still board costs nothing.
// RunFrame() is the script driver's step: one frame at each frame moment, whether due or not.
//
//   Platform::SdlWindowLoop loop(runtime, window, presenter, input);
//   loop.Run();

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
    static constexpr double kIdleFrameSeconds = 1.0 / 60.0; // when no input came for kIdleAfterSeconds
    static constexpr double kIdleAfterSeconds = 1.0;
    static constexpr double kLongestFrame = 0.1;
    static constexpr double kTrimSeconds = 5.0; // between two returns of freed heap pages

    SdlWindowLoop(Engine::Runtime& runtime, SdlWindow& window, SdlPresenter& presenter, SdlInput& input);

    /** sleeps until the next frame's moment while handling events, then runs one frame */
    void RunFrame() override;
    /** draws the scene now and saves it before presenting */
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    /** true once the window was closed */
    bool closed() const override { return _closed; }

    /** runs frames until the window is closed, asleep while nothing is due */
    void Run();
    /** sleeps until the next frame has work or the timeout (seconds) passes, then runs it; false
        when the timeout passed with nothing due (no frame ran) or the window was closed */
    bool RunDueFrame(double timeoutSeconds = -1.0);

private:
    void Handle(const SDL_Event& event);
    /** the counts between two frames now: short while the player is at the controls */
    Uint64 Period() const;
    /** the counter at which the next frame has work; 0 when nothing is due */
    Uint64 DueAt() const;
    void Finish(Uint64 now, bool slept, Uint64 period);
    void NoteInput();
    void ApplyWindowSize();

    Engine::Runtime& _runtime;
    SdlWindow& _window;
    SdlPresenter& _presenter;
    SdlInput& _input;
    double _frequency;
    Uint64 _next = 0; // the performance counter at the next frame's moment
    Uint64 _last = 0; // the counter at the previous frame
    bool _closed = false;
    bool _woken = false;     // an event came since the last frame
    Uint64 _lastInput = 0;   // the counter at the latest input event
    double _untilTrim = 0.0; // seconds until freed heap pages are next given back; 0 before the first frame
};

} // namespace Platform
