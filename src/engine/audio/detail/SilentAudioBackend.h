#pragma once
// The back end of headless runs and tests: no device, no decoding. It reads the header of each
// WAV file to know the clip's real length, and a voice counts as playing until game time passes
// its start plus length / pitch (a looping voice plays until stopped), so waits for the end of a
// sound take as long as they would with real audio.
//
//   detail::SilentAudioBackend backend;
//   float length = 0; const int clip = backend.LoadClip("sounds/Pop.wav", length);
//   const int voice = backend.Play(clip, 1.0f, 1.0f, false);
//   backend.Update(length);   // backend.IsPlaying(voice) is now false

#include "engine/audio/IAudioBackend.h"

#include <map>
#include <vector>

namespace Engine::detail
{

class SilentAudioBackend final : public IAudioBackend
{
public:
    /** reads the WAV header for the length; -1 for a missing, unreadable or non-WAV file */
    int LoadClip(const std::string& path, float& lengthSeconds) override;
    /** starts at the last Update time; -1 for an unknown clip */
    int Play(int clipId, float volume, float pitch, bool loop) override;
    /** ends the voice; an unknown or ended voice is ignored */
    void Stop(int voice) override;
    /** true until game time reaches the voice's end; a looping voice or pitch 0 never ends */
    bool IsPlaying(int voice) const override;
    /** records the volume of a playing voice; others are ignored */
    void SetVolume(int voice, float volume) override;
    /** moves game time to now and forgets the voices that ended by then */
    void Update(double now) override;

    /** the volume a playing voice was last given, or -1 when it does not play */
    float VoiceVolume(int voice) const;
    /** how many voices play at the current time */
    int PlayingCount() const;

private:
    struct Voice
    {
        double end = 0.0;
        float volume = 1.0f;
    };

    std::vector<float> _clipLengths;
    std::map<int, Voice> _voices;
    int _nextVoice = 0;
    double _now = 0.0;
};

} // namespace Engine::detail
