/*
 * Mixes a fixed set of clip channels and one music stream into a buffer of signed 16-bit samples.
 * Starting a clip or music stores only a pointer, so the samples and the stream must outlive their
 * playback. Mix moves the positions on, adds everything up in float and clamps once at the end; a
 * channel whose sample pointer is null is free. No lock is taken here, so callers must keep other
 * calls from overlapping with Mix.
 */
#include "platform/sdl/SdlSoundMixer.h"

#include "platform/sdl/SdlWavStream.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

// A negative count becomes zero channels; cast directly to size_t it would turn into a huge one.
SdlSoundMixer::SdlSoundMixer(int channels) : _channels(static_cast<std::size_t>(std::max(channels, 0))) {}

float SdlSoundMixer::Clamped(float volume)
{
    // std::clamp would let NaN through and spoil the whole sum, so values that are not finite,
    // infinity included, become silence.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// Takes the lowest free channel and returns its index, or -1 when all are busy. An index is used
// again once its clip has ended, so an old one may come to refer to a later clip.
int SdlSoundMixer::Start(const std::vector<Sint16>& samples, float volume, bool loop)
{
    for (std::size_t i = 0; i < _channels.size(); ++i)
    {
        Channel& channel = _channels[i];
        if (channel.samples == nullptr)
        {
            channel = Channel{&samples, 0, Clamped(volume), loop};
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlSoundMixer::Halt(int channel)
{
    if (channel >= 0 && channel < static_cast<int>(_channels.size()))
    {
        _channels[static_cast<std::size_t>(channel)] = Channel{};
    }
}

bool SdlSoundMixer::Playing(int channel) const
{
    return channel >= 0 && channel < static_cast<int>(_channels.size()) &&
           _channels[static_cast<std::size_t>(channel)].samples != nullptr;
}

void SdlSoundMixer::SetVolume(int channel, float volume)
{
    if (Playing(channel))
    {
        _channels[static_cast<std::size_t>(channel)].volume = Clamped(volume);
    }
}

float SdlSoundMixer::Volume(int channel) const
{
    return Playing(channel) ? _channels[static_cast<std::size_t>(channel)].volume : 0.0f;
}

void SdlSoundMixer::StartMusic(SdlWavStream& stream, float volume, bool loop)
{
    stream.Rewind();
    _music = &stream;
    _musicVolume = Clamped(volume);
    _musicLoops = loop;
}

void SdlSoundMixer::HaltMusic()
{
    _music = nullptr;
}

void SdlSoundMixer::Mix(Sint16* out, std::size_t count)
{
    _sum.assign(count, 0.0f);
    for (Channel& channel : _channels)
    {
        if (channel.samples == nullptr)
        {
            continue;
        }
        const std::vector<Sint16>& samples = *channel.samples;
        std::size_t i = 0;
        // Copies in runs up to the end of the clip or buffer, whichever is nearer. A looping clip
        // of 4 samples in a buffer of 10 gives runs of 4, 4 and 2 and leaves the position at 2.
        while (i < count)
        {
            if (channel.position >= samples.size())
            {
                // An empty clip must end even when it loops: its runs would have length 0 and the
                // loop would never finish.
                if (!channel.loop || samples.empty())
                {
                    channel = Channel{};
                    break;
                }
                channel.position = 0;
            }
            const std::size_t run = std::min(count - i, samples.size() - channel.position);
            for (std::size_t k = 0; k < run; ++k)
            {
                _sum[i + k] += static_cast<float>(samples[channel.position + k]) * channel.volume;
            }
            i += run;
            channel.position += run;
        }
        // A clip that ends on this buffer's last sample lets its channel go now, as one ending inside it
        // does.
        if (channel.samples != nullptr && !channel.loop && channel.position >= samples.size())
        {
            channel = Channel{};
        }
    }
    if (_music != nullptr)
    {
        _musicPiece.resize(count);
        const std::size_t got = _music->Read(_musicPiece.data(), count, _musicLoops);
        // Only the samples just read are added; beyond them the buffer may still hold an earlier
        // piece.
        for (std::size_t i = 0; i < got; ++i)
        {
            _sum[i] += static_cast<float>(_musicPiece[i]) * _musicVolume;
        }
        if (got < count)
        {
            _music = nullptr; // played to its end
        }
    }
    // Rounds half away from zero as std::lround does, without its call per sample: this loop runs on
    // the sound thread for every sample the music plays, also over a resting board.
    for (std::size_t i = 0; i < count; ++i)
    {
        // Clamping the sum, not each source, lets loud and quiet parts cancel out first: 30000 +
        // 30000 gives 32767, but 30000 + 30000 - 40000 stays 20000.
        const float clamped = std::clamp(_sum[i], -32768.0f, 32767.0f);
        // The cast cuts towards zero, so 2.5 becomes 3 and -2.5 becomes -3. At the limits, 32767.5
        // and -32768.5 are cut back into range.
        out[i] = static_cast<Sint16>(clamped + (clamped < 0.0f ? -0.5f : 0.5f));
    }
}

} // namespace Platform
