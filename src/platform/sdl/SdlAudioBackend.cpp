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
    // One channel: every clip is mono, and each is held decoded in the device's layout. A buffer of
    // 2048 frames (46 ms) wakes the sound thread 21 times a second rather than 43: while the music
    // plays over a resting board that thread is all the game does.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 2048) != 0)
    {
        error = Mix_GetError();
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudioBackend>(frequency, format, channels);
}

SdlAudioBackend::SdlAudioBackend(int frequency, Uint16 format, int channels)
    : _frequency(frequency), _format(format), _deviceChannels(channels), _voiceOnChannel(kChannels, 0)
{
}

SdlAudioBackend::~SdlAudioBackend()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& clip : _clips)
    {
        if (clip->music != nullptr)
        {
            Mix_FreeMusic(clip->music);
        }
        for (auto& [pitch, sound] : clip->pitched)
        {
            Free(sound);
        }
        Free(clip->original);
    }
    Mix_CloseAudio();
}

void SdlAudioBackend::Free(Sound& sound)
{
    if (sound.chunk != nullptr)
    {
        Mix_FreeChunk(sound.chunk);
        sound.chunk = nullptr;
    }
    sound.samples.clear();
}

int SdlAudioBackend::LoadClip(const std::string& path, float& lengthSeconds)
{
    std::error_code failed;
    const auto bytes = std::filesystem::file_size(path, failed);
    if (!failed && static_cast<long long>(bytes) > kStreamedBytes)
    {
        // Held decoded as device frames, a minute of music would take megabytes for the whole run.
        if (Mix_Music* music = Mix_LoadMUS(path.c_str()))
        {
            lengthSeconds = static_cast<float>(std::max(Mix_MusicDuration(music), 0.0));
            auto clip = std::make_unique<Clip>();
            clip->music = music;
            _clips.push_back(std::move(clip));
            return static_cast<int>(_clips.size()) - 1;
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
    {
        Engine::Log::Error("Sound {0} could not be loaded: {1}", path, Mix_GetError());
        return -1;
    }
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(_format) / 8) * _deviceChannels;
    lengthSeconds = bytesPerFrame > 0 && _frequency > 0
                        ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * _frequency)
                        : 0.0f;
    auto clip = std::make_unique<Clip>();
    // The mixer's buffer has room for its conversion steps, several times the sound: keep the sound only.
    clip->original.chunk = chunk;
    if (chunk->alen > 0)
    {
        clip->original.samples.assign(chunk->abuf, chunk->abuf + chunk->alen);
        if (Mix_Chunk* exact = Mix_QuickLoad_RAW(clip->original.samples.data(), chunk->alen))
        {
            Mix_FreeChunk(chunk);
            clip->original.chunk = exact;
        }
        else
        {
            clip->original.samples.clear();
        }
    }
    _clips.push_back(std::move(clip));
    return static_cast<int>(_clips.size()) - 1;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(Clip& clip, float pitch)
{
    const int key = static_cast<int>(std::lround(pitch * 100.0f));
    if (key == 100 || key <= 0 || SDL_AUDIO_BITSIZE(_format) != 16)
    {
        return clip.original.chunk;
    }
    Sound& sound = clip.pitched[key];
    if (sound.chunk != nullptr)
    {
        return sound.chunk;
    }
    // Linear resampling of the decoded 16-bit frames: pitch 2 plays twice as fast.
    const int channels = std::max(_deviceChannels, 1);
    const auto* source = reinterpret_cast<const Sint16*>(clip.original.chunk->abuf);
    const std::size_t sourceFrames =
        clip.original.chunk->alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
    const double step = static_cast<double>(key) / 100.0;
    const auto frames = static_cast<std::size_t>(static_cast<double>(sourceFrames) / step);
    std::vector<Sint16> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f)
    {
        const double at = static_cast<double>(f) * step;
        const auto i = static_cast<std::size_t>(at);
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
    sound.samples.resize(out.size() * sizeof(Sint16));
    if (!out.empty())
    {
        std::memcpy(sound.samples.data(), out.data(), sound.samples.size());
    }
    sound.chunk = Mix_QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
    return sound.chunk != nullptr ? sound.chunk : clip.original.chunk;
}

int SdlAudioBackend::Play(int clipId, float volume, float pitch, bool loop)
{
    if (clipId < 0 || clipId >= static_cast<int>(_clips.size()))
    {
        return -1;
    }
    Clip& clip = *_clips[static_cast<std::size_t>(clipId)];
    if (clip.music != nullptr)
    {
        // 0 plays it once.
        if (Mix_PlayMusic(clip.music, loop ? -1 : 0) != 0)
        {
            return -1;
        }
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        _musicVoice = _nextVoice++;
        return _musicVoice;
    }
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (chunk == nullptr)
    {
        return -1;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
    {
        return -1;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int voice = _nextVoice++;
    _voiceOnChannel[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::Stop(int voice)
{
    if (voice > 0 && voice == _musicVoice)
    {
        Mix_HaltMusic();
        _musicVoice = 0;
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (_voiceOnChannel[static_cast<std::size_t>(channel)] == voice)
        {
            Mix_HaltChannel(channel);
            _voiceOnChannel[static_cast<std::size_t>(channel)] = 0;
        }
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const
{
    if (voice > 0 && voice == _musicVoice)
    {
        return Mix_PlayingMusic() != 0;
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (voice > 0 && _voiceOnChannel[static_cast<std::size_t>(channel)] == voice)
        {
            return Mix_Playing(channel) != 0;
        }
    }
    return false;
}

void SdlAudioBackend::SetVolume(int voice, float volume)
{
    if (voice > 0 && voice == _musicVoice)
    {
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (voice > 0 && _voiceOnChannel[static_cast<std::size_t>(channel)] == voice)
        {
            Mix_Volume(channel,
                       static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        }
    }
}

void SdlAudioBackend::Update(double /*now*/) {}

} // namespace Platform
