#pragma once
// Mixes the playing sounds into the device's 16-bit samples: a fixed number of channels, each
// playing one clip's samples once or in a loop at its own volume, and one streamed music voice.
// Everything here runs under the device's lock (the sound thread calls Mix); it knows no device,
// so tests mix into a plain buffer.
//
//   SdlSoundMixer mixer(32);
//   const int channel = mixer.Start(samples, 0.5f, false);   // -1 when every channel is busy
//   mixer.Mix(buffer, 2048);

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace Platform
{

class SdlWavStream;

class SdlSoundMixer
{
public:
    explicit SdlSoundMixer(int channels);

    /** plays the samples (which must outlive the play) on the first free channel; -1 when none is free */
    int Start(const std::vector<Sint16>& samples, float volume, bool loop);
    void Halt(int channel);
    bool Playing(int channel) const;
    void SetVolume(int channel, float volume);
    float Volume(int channel) const;

    /** plays the stream (which must outlive the play) from its start, ending the music before */
    void StartMusic(SdlWavStream& stream, float volume, bool loop);
    void HaltMusic();
    bool MusicPlaying() const { return _music != nullptr; }
    void SetMusicVolume(float volume) { _musicVolume = Clamped(volume); }
    float musicVolume() const { return _musicVolume; }

    /** fills out with the sum of every playing sound, clipped to 16 bits; ended sounds let their channel go
     */
    void Mix(Sint16* out, std::size_t count);

private:
    struct Channel
    {
        const std::vector<Sint16>* samples = nullptr; // null: free
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
    };
    static float Clamped(float volume);

    std::vector<Channel> _channels;
    SdlWavStream* _music = nullptr;
    float _musicVolume = 1.0f;
    bool _musicLoops = false;
    std::vector<float> _sum;
    std::vector<Sint16> _musicPiece;
};

} // namespace Platform
