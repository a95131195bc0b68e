/*
 * Builds the engine's services, fits the canvas into the window and runs each frame in a fixed
 * order. Frame advances the time first, so input, components, routines and tweens all see the new
 * time. Requests made during a frame are gathered in _requestedFrame, and SecondsUntilDue later
 * weighs them against routines, tweens and queued input.
 */
#include "engine/Runtime.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EstimatedTextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// The back ends are moved out of _options, so those pointers are null there afterwards and only
// the paths remain usable. The canvas is created in the body, when every service and the scene
// exist.
Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)), _scheduler(_time),
      _audio(std::make_unique<AudioSystem>(std::move(_options.audioBackend))),
      _files(_options.dataPath, _options.persistentDataPath),
      _preferences(_options.persistentDataPath / "prefs.json"),
      _system(_options.system ? std::move(_options.system) : std::make_unique<RecordingSystemServices>()),
      _textMeasurer(_options.textMeasurer ? std::move(_options.textMeasurer)
                                          : std::make_unique<EstimatedTextMeasurer>())
{
    _files.SetAssetPath(_options.assetPath);
    _preferences.Load();
    _canvas = &GameObject::Create(*this, "Canvas");
    _canvas->rectTransform().SetCentered({kReferenceWidth, kReferenceHeight});
    LayoutCanvas();
}

Runtime::~Runtime()
{
    // Objects first, while the services their OnDisable / OnDestroy use still exist.
    _scene.Clear();
    _canvas = nullptr;
}

void Runtime::SetWindowSize(int width, int height)
{
    // A minimised window reports 0: keep the transforms invertible.
    _windowWidth = std::max(width, 1);
    _windowHeight = std::max(height, 1);
    LayoutCanvas();
}

void Runtime::LayoutCanvas()
{
    const float w = static_cast<float>(_windowWidth);
    const float h = static_cast<float>(_windowHeight);
    // The smaller ratio lets the whole canvas fit. A 1920 x 1080 window gives min(1.778, 0.5625) =
    // 0.5625, so the canvas covers 607.5 x 1080 pixels with 656.25 left free on each side.
    _canvasScale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    const float shownWidth = kReferenceWidth * _canvasScale;
    const float shownHeight = kReferenceHeight * _canvasScale;
    const Vector2 centre{w * 0.5f, h * 0.5f};
    if (_canvas != nullptr)
    {
        RectTransform& rect = _canvas->rectTransform();
        rect.SetAnchoredPosition({});
        rect.SetRootMatrix(Matrix2D::TRS(centre, 0.0f, {_canvasScale, _canvasScale}));
    }
    _screen.SetSize(static_cast<int>(std::lround(shownWidth)), static_cast<int>(std::lround(shownHeight)),
                    {(w - shownWidth) * 0.5f, (h - shownHeight) * 0.5f});
}

void Runtime::Frame(double dt, IFrameRenderer* renderer)
{
    _time.Advance(dt);
    // Cleared before the updates, not after them, so that what components request during this
    // frame survives until SecondsUntilDue.
    _requestedFrame = std::numeric_limits<double>::infinity();
    if (_clock.isFixed())
    {
        _clock.Advance(dt);
    }
    _audio->backend().Update(_time.time());
    _input.BeginFrame();
    _eventSystem.Process(_scene, _input);
    _scene.Update();
    _scheduler.Step();
    _tweens.Step(static_cast<float>(dt));
    if (renderer != nullptr)
    {
        renderer->Render(*this);
    }
    _scheduler.EndOfFrame();
    _scene.FlushDestroyed();
}

void Runtime::RequestFrameAt(double time)
{
    if (!std::isnan(time))
    {
        // The earliest request wins: 5.0 followed by 3.0 leaves 3.0, and a later 4.0 changes
        // nothing.
        _requestedFrame = std::min(_requestedFrame, time);
    }
}

double Runtime::SecondsUntilDue() const
{
    if (_input.HasQueuedEvents())
    {
        return 0.0;
    }
    const double now = _time.time();
    const double routines = _scheduler.NextDueTime() - now;
    const double requested = _requestedFrame - now;
    // Tweens report a remaining time, while the other two were deadlines and had now subtracted.
    // At time 10, a routine due at 10.5 and a request for 10.2 give 0.2; an overdue deadline gives
    // 0, not a negative wait.
    return std::max(0.0, std::min({_tweens.SecondsUntilDue(), routines, requested}));
}

void Runtime::Pause(bool paused)
{
    _scene.NotifyPause(paused);
}

void Runtime::Quit()
{
    // Components are told first, so preferences they change while quitting are still saved.
    _scene.NotifyQuit();
    _preferences.Save();
}

} // namespace Engine
