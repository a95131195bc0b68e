#pragma once
// Real sound through SDL_mixer. Each short clip keeps its decoded samples; a pitch other than 1 is
// played from a resampled copy made once per clip and pitch (faster and higher, or slower and
// lower, like a tape). Every copy's samples live exactly as long as the Mix_Chunk that plays them.
// A long clip (music) is streamed from its file instead of held decoded: it plays at pitch 1, and
// one streamed voice plays at a time (a new one ends the last).
//
//   auto audio = Platform::SdlAudioBackend::Open(error);   // null when there is no device
//   float length = 0; int clip = audio->LoadClip("assets/sounds/Pop.wav", length);
//   audio->Play(clip, 1.0f, 1.2f, false);

#include "engine/audio/IAudioBackend.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

class SdlAudioBackend final : public Engine::IAudioBackend
{
public:
    static constexpr int kChannels = 32;
    /** files larger than this are streamed */
    static constexpr long long kStreamedBytes = 1024LL * 1024LL;

    /** opens the audio device; null and the reason when there is none */
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);

    SdlAudioBackend(int frequency, Uint16 format, int channels);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /** decodes the file, or opens it for streaming when it is long; -1 when it cannot be read */
    int LoadClip(const std::string& path, float& lengthSeconds) override;
    /** -1 for an unknown clip or when every channel is busy */
    int Play(int clipId, float volume, float pitch, bool loop) override;
    /** an ended or unknown voice is ignored */
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void Update(double now) override;

private:
    struct Sound
    {
        std::vector<Uint8> samples; // owned here when the chunk was made from memory
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip
    {
        Sound original;
        std::map<int, Sound> pitched; // by pitch in hundredths
        Mix_Music* music = nullptr;   // set instead of original for a streamed clip
    };

    Mix_Chunk* ChunkFor(Clip& clip, float pitch);
    static void Free(Sound& sound);

    int _frequency;
    Uint16 _format;
    int _deviceChannels;
    std::vector<std::unique_ptr<Clip>> _clips;
    std::vector<int> _voiceOnChannel; // the voice each mixer channel last started
    int _musicVoice = 0;              // the voice that last started a streamed clip
    int _nextVoice = 1;
};

} // namespace Platform
