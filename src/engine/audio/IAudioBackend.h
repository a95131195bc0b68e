#pragma once
// What an audio device offers the engine: clips and voices. The SDL back end plays real
// sound; the silent one keeps the same clip lengths and ends a voice when its clip would have
// ended, measured in game time, so routines that wait for sounds behave the same in tests.

#include <string>

namespace Engine
{

class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    /** loads a sound file; returns an id (>= 0) and its length in seconds, or -1 on failure */
    virtual int LoadClip(const std::string& path, float& lengthSeconds) = 0;
    /** starts a clip on a new voice; returns the voice id or -1 */
    virtual int Play(int clipId, float volume, float pitch, bool loop) = 0;
    /** ends the voice; an unknown or ended voice is ignored */
    virtual void Stop(int voice) = 0;
    /** whether the voice still plays; false for an unknown or ended voice */
    virtual bool IsPlaying(int voice) const = 0;
    /** the linear volume (0..1) of a playing voice */
    virtual void SetVolume(int voice, float volume) = 0;
    /** game time has advanced to now (seconds); the silent back end ends voices by it */
    virtual void Update(double now) = 0;
};

} // namespace Engine
