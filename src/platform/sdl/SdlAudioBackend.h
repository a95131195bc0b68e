#pragma once
// Real sound through SDL's audio device and the game's own mixer (SdlSoundMixer). Each short clip
// keeps its samples decoded in the device's layout; a pitch other than 1 is played from a resampled
// copy made once per clip and pitch (faster and higher, or slower and lower, like a tape). A long clip
// (music) is streamed from its file instead of held decoded: it plays at pitch 1, and one streamed
// voice plays at a time (a new one ends the last). Only PCM WAV files are read.
//
//   auto audio = Platform::SdlAudioBackend::Open(error);   // null when there is no device
//   float length = 0; int clip = audio->LoadClip("assets/sounds/Pop.wav", length);
//   audio->Play(clip, 1.0f, 1.2f, false);

#include "engine/audio/IAudioBackend.h"
#include "platform/sdl/SdlSoundMixer.h"
#include "platform/sdl/SdlWavStream.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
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

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /** reads a PCM file's header and leaves its samples for the first play, or opens it for streaming
     *  when it is long; another format is decoded at once; -1 when it cannot be read */
    int LoadClip(const std::string& path, float& lengthSeconds) override;
    /** decodes the clip on its first play; -1 for an unknown clip, one that cannot be decoded (an error
     *  line the first time) or when every channel is busy */
    int Play(int clipId, float volume, float pitch, bool loop) override;
    /** an ended or unknown voice is ignored */
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void Update(double now) override;
    /** the volume a playing voice is mixed at; 0 for an ended or unknown one */
    float VolumeOf(int voice) const;
    /** whether the clip's samples have been read (or it is streamed); false for an unknown clip */
    bool IsDecoded(int clipId) const;

private:
    struct Clip
    {
        std::vector<Sint16> samples;
        std::map<int, std::vector<Sint16>> pitched; // by pitch in hundredths
        std::unique_ptr<SdlWavStream> music;        // set instead of samples for a streamed clip
        std::string path;                           // set until the first play decodes the file
        bool failed = false;                        // the first play found the samples unreadable
    };
    /** the device's lock, held for a scope: the sound thread mixes only outside it */
    class Lock
    {
    public:
        explicit Lock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
        ~Lock() { SDL_UnlockAudioDevice(_device); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID _device;
    };

    /** opens the device with this back end mixing for it and starts it; false and the reason if it cannot */
    bool OpenDevice(std::string& error);
    static void Fill(void* self, Uint8* stream, int bytes);
    /** the whole file's samples in the device's layout into the clip; false and an error line if not */
    bool Decode(const std::string& path, Clip& clip, float& lengthSeconds) const;
    /** decodes a clip left for its first play; false when it cannot be played */
    bool Decoded(Clip& clip) const;
    const std::vector<Sint16>& SamplesFor(Clip& clip, float pitch);
    /** the mixer channel the voice plays on, -1 when it has ended */
    int ChannelOf(int voice) const;

    SDL_AudioDeviceID _device = 0;
    int _frequency = 0;
    int _deviceChannels = 1;
    SdlSoundMixer _mixer;
    std::vector<std::unique_ptr<Clip>> _clips;
    std::vector<int> _voiceOnChannel; // the voice each mixer channel last started
    int _musicVoice = 0;              // the voice that last started a streamed clip
    int _nextVoice = 1;
};

} // namespace Platform
