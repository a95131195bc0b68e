/*
 * Plays clips through one SDL audio device whose sound thread pulls samples from the mixer through
 * Fill. Open builds the object and starts the device; LoadClip then hands out ids that are indices
 * into the clip list, and Play turns an id into a voice number for Stop, IsPlaying, SetVolume and
 * VolumeOf. A voice is found again through the table of mixer channels, or through the single
 * music voice. Calls that touch the mixer hold the device's lock, because the sound thread uses
 * the same mixer state.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Platform
{

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error)
{
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->OpenDevice(error))
    {
        return nullptr;
    }
    return backend;
}

// Voice numbers start at 1, so the zeros mark channels that have started no voice yet.
SdlAudioBackend::SdlAudioBackend() : _mixer(kChannels), _voiceOnChannel(kChannels, 0) {}

bool SdlAudioBackend::OpenDevice(std::string& error)
{
    // One channel: every clip is mono, and each is held decoded in the device's layout. A buffer of
    // 2048 frames (46 ms) wakes the sound thread 21 times a second rather than 43: while the music
    // plays over a resting board that thread is all the game does. SDL turns these samples into
    // whatever the sound card takes.
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 2048;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no change to the wanted format, so SDL converts for the hardware and Fill
    // can count on 16-bit samples.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0)
    {
        error = SDL_GetError();
        return false;
    }
    _frequency = have.freq;
    _deviceChannels = std::max<int>(have.channels, 1);
    // SDL opens a device paused. The frequency and channel count are stored before this starts the
    // callback.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // The sound thread ends here, before the clips it reads go.
    if (_device != 0)
    {
        SDL_CloseAudioDevice(_device);
    }
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes)
{
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    backend._mixer.Mix(reinterpret_cast<Sint16*>(stream), static_cast<std::size_t>(bytes) / sizeof(Sint16));
}

int SdlAudioBackend::LoadClip(const std::string& path, float& lengthSeconds)
{
    std::error_code failed;
    const auto bytes = std::filesystem::file_size(path, failed);
    std::string problem;
    auto header = SdlWavStream::Open(path, _frequency, _deviceChannels, problem);
    if (header && !failed && static_cast<long long>(bytes) > kStreamedBytes)
    {
        // Held decoded as device frames, a minute of music would take megabytes for the whole run.
        lengthSeconds = static_cast<float>(header->seconds());
        auto clip = std::make_unique<Clip>();
        clip->music = std::move(header);
        _clips.push_back(std::move(clip));
        // The id is the index just filled. Clips sit behind pointers, so a growing list does not
        // move one that the mixer may be using.
        return static_cast<int>(_clips.size()) - 1;
    }
    auto clip = std::make_unique<Clip>();
    if (header)
    {
        // A plain PCM file: its header gives the length, and its samples are decoded when it first plays,
        // so start-up reads no sound and a sound never played takes no memory.
        lengthSeconds = static_cast<float>(header->seconds());
        clip->path = path;
    }
    else if (!Decode(path, *clip, lengthSeconds))
    {
        return -1;
    }
    _clips.push_back(std::move(clip));
    return static_cast<int>(_clips.size()) - 1;
}

// Loads the file, converts it in a work buffer and copies the result into the clip. A failure
// returns before the clip's samples are touched.
bool SdlAudioBackend::Decode(const std::string& path, Clip& clip, float& lengthSeconds) const
{
    SDL_AudioSpec source{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &source, &buffer, &length) == nullptr)
    {
        Engine::Log::Error("Sound {0} could not be loaded: {1}", path, SDL_GetError());
        return false;
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(_deviceChannels), _frequency) < 0)
    {
        Engine::Log::Error("Sound {0} could not be loaded: {1}", path, SDL_GetError());
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place and the data can grow on the way, so the buffer is the source length
    // times len_mult.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0)
    {
        Engine::Log::Error("Sound {0} could not be loaded: {1}", path, SDL_GetError());
        return false;
    }
    // 1000 bytes of 8-bit mono at 22050 Hz become about 4000 bytes at 44100 Hz: twice the frames
    // and two bytes each, so 2000 samples or 0.045 seconds.
    const std::size_t converted = convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
    clip.samples.resize(converted / sizeof(Sint16));
    std::memcpy(clip.samples.data(), work.data(), clip.samples.size() * sizeof(Sint16));
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(_deviceChannels);
    lengthSeconds = _frequency > 0 ? static_cast<float>(static_cast<double>(frames) / _frequency) : 0.0f;
    return true;
}

bool SdlAudioBackend::Decoded(Clip& clip) const
{
    // An empty path means nothing is waiting: the clip was decoded at load, is streamed, or has
    // had its one attempt.
    if (clip.path.empty())
    {
        return !clip.failed;
    }
    // Once, outside the device's lock: the sound thread never reads a clip that no voice plays.
    float length = 0.0f;
    clip.failed = !Decode(clip.path, clip, length);
    // Cleared after a failure too, so a bad file is read and logged once and later plays fail on
    // the flag.
    clip.path.clear();
    return !clip.failed;
}

bool SdlAudioBackend::IsDecoded(int clipId) const
{
    return clipId >= 0 && clipId < static_cast<int>(_clips.size()) &&
           _clips[static_cast<std::size_t>(clipId)]->path.empty();
}

const std::vector<Sint16>& SdlAudioBackend::SamplesFor(Clip& clip, float pitch)
{
    // Pitches are rounded to hundredths so that near-equal ones share a copy: 1.204 gives key 120,
    // and 1.004 gives 100, which plays the original.
    const int key = static_cast<int>(std::lround(pitch * 100.0f));
    if (key == 100 || key <= 0 || clip.samples.empty())
    {
        return clip.samples;
    }
    if (const auto found = clip.pitched.find(key); found != clip.pitched.end())
    {
        return found->second;
    }
    // Linear resampling of the decoded frames: pitch 2 plays twice as fast.
    const int channels = _deviceChannels;
    const std::vector<Sint16>& source = clip.samples;
    const std::size_t sourceFrames = source.size() / static_cast<std::size_t>(channels);
    const double step = static_cast<double>(key) / 100.0;
    const auto frames = static_cast<std::size_t>(static_cast<double>(sourceFrames) / step);
    std::vector<Sint16> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f)
    {
        const double at = static_cast<double>(f) * step;
        // For key 120, output frame 3 falls at 3.6, so it mixes 40% of frame 3 with 60% of frame
        // 4. Both indices stop at the last frame, so nothing past the end is read.
        const auto i = std::min(static_cast<std::size_t>(at), sourceFrames - 1);
        const std::size_t j = std::min(i + 1, sourceFrames - 1);
        const double t = at - static_cast<double>(i);
        for (int c = 0; c < channels; ++c)
        {
            const double a = source[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            const double b = source[j * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<Sint16>(a + (b - a) * t);
        }
    }
    // A new copy leaves the ones playing where they are: the map does not move its entries.
    return clip.pitched.emplace(key, std::move(out)).first->second;
}

// The caller holds the device's lock. Zero is refused first because it would match a channel that
// has no voice.
int SdlAudioBackend::ChannelOf(int voice) const
{
    if (voice <= 0)
    {
        return -1;
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (_voiceOnChannel[static_cast<std::size_t>(channel)] == voice)
        {
            // A sound that ends by itself leaves its number in the table, so the mixer has the
            // last word.
            return _mixer.Playing(channel) ? channel : -1;
        }
    }
    return -1;
}

int SdlAudioBackend::Play(int clipId, float volume, float pitch, bool loop)
{
    if (clipId < 0 || clipId >= static_cast<int>(_clips.size()))
    {
        return -1;
    }
    Clip& clip = *_clips[static_cast<std::size_t>(clipId)];
    if (!Decoded(clip))
    {
        return -1;
    }
    // Taken after decoding, so a slow file read does not hold up the sound thread; a resampled
    // copy is still made under the lock.
    const Lock lock(_device);
    if (clip.music)
    {
        _mixer.StartMusic(*clip.music, volume, loop);
        // The new number replaces the old one, so the voice of the music before it no longer
        // matches. Pitch is not used here.
        _musicVoice = _nextVoice++;
        return _musicVoice;
    }
    const int channel = _mixer.Start(SamplesFor(clip, pitch), volume, loop);
    if (channel < 0 || channel >= kChannels)
    {
        return -1;
    }
    const int voice = _nextVoice++;
    // Overwriting the entry retires the voice that last used the channel, so a late Stop for it
    // cannot halt this sound.
    _voiceOnChannel[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::Stop(int voice)
{
    const Lock lock(_device);
    if (voice > 0 && voice == _musicVoice)
    {
        _mixer.HaltMusic();
        _musicVoice = 0;
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        _mixer.Halt(channel);
        _voiceOnChannel[static_cast<std::size_t>(channel)] = 0;
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const
{
    const Lock lock(_device);
    if (voice > 0 && voice == _musicVoice)
    {
        // The number stays set when music runs out by itself, so a match alone does not prove that
        // it plays.
        return _mixer.MusicPlaying();
    }
    return ChannelOf(voice) >= 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume)
{
    const Lock lock(_device);
    if (voice > 0 && voice == _musicVoice)
    {
        _mixer.SetMusicVolume(volume);
        return;
    }
    _mixer.SetVolume(ChannelOf(voice), volume);
}

float SdlAudioBackend::VolumeOf(int voice) const
{
    const Lock lock(_device);
    if (voice > 0 && voice == _musicVoice)
    {
        return _mixer.MusicPlaying() ? _mixer.musicVolume() : 0.0f;
    }
    return _mixer.Volume(ChannelOf(voice));
}

// Nothing is advanced per frame: the device's callback drives the mixing.
void SdlAudioBackend::Update(double /*now*/) {}

} // namespace Platform
