#pragma once

namespace Engine
{

/** Frame duration and game time; advanced by the runtime at the start of each frame. */
class Time
{
public:
    /** seconds of game time since start: the sum of frame durations */
    double time() const { return _time; }
    /** the duration of the current frame in seconds */
    float deltaTime() const { return _deltaTime; }
    long long frameCount() const { return _frameCount; }

    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int vSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count; }

    /** starts a new frame of dt seconds */
    void Advance(double dt)
    {
        _deltaTime = static_cast<float>(dt);
        ++_frameCount;
        _time += dt;
    }

private:
    double _time = 0.0;
    float _deltaTime = 0.0f;
    long long _frameCount = 0;
    int _targetFrameRate = 120;
    int _vSyncCount = 0;
};

} // namespace Engine
