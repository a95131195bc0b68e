#pragma once
// The engine in one object: scene, time, input, routines, tweens, audio, storage, screen and
// system services. A back end owns one Runtime, feeds it input and calls Frame once per frame.
//
//   Engine::Runtime runtime(Engine::RuntimeOptions{.dataPath = "data", .persistentDataPath = saveDir,
//                                                  .assetPath = "assets"});
//   auto& root = Engine::GameObject::Create(runtime, "Game", &runtime.canvas());
//   root.AddComponent<MyComponent>();
//   for (;;) runtime.Frame(1.0 / 120.0, &renderer);
//
// Frame order: input events -> Update of every active component -> routines (next frame and
// elapsed waits) -> tweens -> render -> end-of-frame waits -> destroyed objects freed.
// Between frames, SecondsUntilDue tells a loop how long nothing will change without input.

#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/system/ISystemServices.h"
#include "engine/system/Screen.h"
#include "engine/system/WallClock.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/ITextMeasurer.h"

#include <filesystem>
#include <limits>
#include <memory>

namespace Engine
{

class GameObject;
class Runtime;

/** Draws the frame; called between the tween step and the end-of-frame waits. */
class IFrameRenderer
{
public:
    virtual ~IFrameRenderer() = default;
    /** shows the runtime's scene as it stands after this frame's updates and tweens */
    virtual void Render(Runtime& runtime) = 0;
};

/** The folders come from the program that runs the engine: the engine knows none of its own. */
struct RuntimeOptions
{
    /** the authored data files */
    std::filesystem::path dataPath;
    /** the player's files: the save and the preferences */
    std::filesystem::path persistentDataPath;
    /** what the build generates (sprites, sounds) */
    std::filesystem::path assetPath;
    /** null: the silent back end */
    std::unique_ptr<IAudioBackend> audioBackend;
    /** null: a recording stand-in (no share sheet, no link opener) */
    std::unique_ptr<ISystemServices> system;
    /** null: an estimate from the number of characters */
    std::unique_ptr<ITextMeasurer> textMeasurer;
};

class Runtime
{
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() { return _scene; }
    const Time& time() const { return _time; }
    Time& time() { return _time; }
    Input& input() { return _input; }
    EventSystem& eventSystem() { return _eventSystem; }
    Scheduler& scheduler() { return _scheduler; }
    TweenManager& tweens() { return _tweens; }
    AudioSystem& audio() { return *_audio; }
    FileSystem& files() { return _files; }
    Preferences& preferences() { return _preferences; }
    Screen& screen() { return _screen; }
    ISystemServices& system() { return *_system; }
    WallClock& clock() { return _clock; }
    /** how wide texts are, in canvas units at their font size */
    ITextMeasurer& textMeasurer() { return *_textMeasurer; }

    /** the root of the interface: 1080 x 1920 canvas units scaled into the window */
    GameObject& canvas() { return *_canvas; }
    /** the window's size in pixels; the canvas is letterboxed into it */
    void SetWindowSize(int width, int height);
    int windowWidth() const { return _windowWidth; }
    int windowHeight() const { return _windowHeight; }
    /** pixels per canvas unit */
    float canvasScale() const { return _canvasScale; }

    /** one whole frame of dt seconds; renderer may be null */
    void Frame(double dt, IFrameRenderer* renderer = nullptr);

    /** a frame is wanted by that game time at the latest, for a component whose Update watches the
        clock or animates; a request lasts until the next frame, so such a component asks again in
        each Update while it still needs one */
    void RequestFrameAt(double time);
    /** the next frame is wanted (an animation driven from Update) */
    void RequestFrame() { RequestFrameAt(_time.time()); }
    /** game seconds until the next frame has work: 0 when it has (a running tween, a routine that
        waits a frame, a request), the time to the next deadline, or infinity when nothing changes
        until input arrives. A window loop may sleep that long and then run one frame of it. */
    double SecondsUntilDue() const;

    /** the app goes to the background (true) or returns (false) */
    void Pause(bool paused);
    /** the app is quitting: components hear OnApplicationQuit */
    void Quit();

private:
    void LayoutCanvas();

    RuntimeOptions _options;
    Time _time;
    Input _input;
    EventSystem _eventSystem;
    Scheduler _scheduler;
    TweenManager _tweens;
    std::unique_ptr<AudioSystem> _audio;
    FileSystem _files;
    Preferences _preferences;
    Screen _screen;
    std::unique_ptr<ISystemServices> _system;
    std::unique_ptr<ITextMeasurer> _textMeasurer;
    WallClock _clock;
    Scene _scene; // last: objects go before the services they use
    GameObject* _canvas = nullptr;
    int _windowWidth = 1080;
    int _windowHeight = 1920;
    float _canvasScale = 1.0f;
    // The earliest game time a frame was asked for since the last frame.
    double _requestedFrame = std::numeric_limits<double>::infinity();
};

} // namespace Engine
