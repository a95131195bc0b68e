/*
 * Simulates playback by time alone: LoadClip derives a length from the WAV header, Play turns it
 * into an end time, and a voice plays while _now is before that end. Clip ids are indexes into
 * _clipLengths, which only grows. Voice ids count upwards, so the id of an erased voice finds
 * nothing. Time moves only in Update, so voices started between two updates share one start time.
 */
#include "engine/audio/detail/SilentAudioBackend.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>

namespace Engine::detail
{

namespace
{

// Summed frame times drift below whole values (60 x 1/120 < 0.5); a voice ends on the frame that
// reaches its end, as the routine scheduler's waits do.
constexpr double kEndSlack = 1e-9;

bool HasEnded(double now, double end)
{
    // With an end of 0.5, a time of 0.4999999999 already counts as reached. An infinite end stays
    // infinite after the subtraction, so it is not reached at a finite time.
    return now >= end - kEndSlack;
}

std::uint32_t ReadLittle32(const std::array<char, 4>& bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        // Runs from the last byte to the first because the lowest byte is stored first: 44 AC 00
        // 00 in hex gives 0xAC44, or 44100. The unsigned cast stops bytes of 0x80 and above from
        // being sign-extended.
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

bool Read4(std::istream& in, std::array<char, 4>& bytes)
{
    // A read of fewer than four bytes fails the stream, which also ends the chunk walk at the end
    // of the file.
    return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

bool IsTag(const std::array<char, 4>& bytes, const char (&tag)[5])
{
    return bytes[0] == tag[0] && bytes[1] == tag[1] && bytes[2] == tag[2] && bytes[3] == tag[3];
}

// Walks the RIFF chunks for the byte rate (fmt) and the size of the samples (data). A data size
// larger than the file (a streamed or cut-off recording) counts only the bytes really there.
std::optional<float> WaveLength(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
    {
        return std::nullopt;
    }
    // The stream was opened at its end, so this position is the file size.
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    std::array<char, 4> tag{};
    std::array<char, 4> size{};
    // The size after "RIFF" is read only to step over it; the walk does not depend on it.
    if (!Read4(in, tag) || !IsTag(tag, "RIFF") || !Read4(in, size) || !Read4(in, tag) || !IsTag(tag, "WAVE"))
    {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    while (Read4(in, tag) && Read4(in, size))
    {
        const std::uint32_t chunkSize = ReadLittle32(size);
        // Remembered so that the seek to the next chunk does not depend on how much of this one
        // was read.
        const std::streamoff chunkStart = in.tellg();
        if (IsTag(tag, "fmt "))
        {
            std::array<char, 4> formatAndChannels{};
            std::array<char, 4> sampleRate{};
            std::array<char, 4> rate{};
            // The byte rate lies at offset 8 of the chunk, so two four-byte fields are read first
            // to reach it.
            if (chunkSize < 16 || !Read4(in, formatAndChannels) || !Read4(in, sampleRate) || !Read4(in, rate))
            {
                return std::nullopt;
            }
            byteRate = ReadLittle32(rate);
        }
        else if (IsTag(tag, "data"))
        {
            // A data chunk ahead of the fmt chunk, or a rate of 0, gives no length; this also
            // keeps the division below from dividing by zero.
            if (byteRate == 0)
            {
                return std::nullopt;
            }
            const std::streamoff available = std::max<std::streamoff>(0, fileSize - chunkStart);
            const std::streamoff bytes = std::min<std::streamoff>(chunkSize, available);
            // For example, 88200 bytes at 44100 bytes per second last 2 seconds.
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        // Chunks are padded to an even size.
        in.seekg(chunkStart + static_cast<std::streamoff>(chunkSize) + (chunkSize & 1u));
    }
    return std::nullopt;
}

} // namespace

int SilentAudioBackend::LoadClip(const std::string& path, float& lengthSeconds)
{
    const std::optional<float> length = WaveLength(path);
    if (!length)
    {
        return -1;
    }
    lengthSeconds = *length;
    _clipLengths.push_back(*length);
    return static_cast<int>(_clipLengths.size()) - 1;
}

int SilentAudioBackend::Play(int clipId, float volume, float pitch, bool loop)
{
    if (clipId < 0 || clipId >= static_cast<int>(_clipLengths.size()))
    {
        return -1;
    }
    // The sign of the pitch does not affect the duration: a 3 second clip ends after 2 seconds at
    // pitch 1.5 or -1.5.
    const double speed = std::fabs(static_cast<double>(pitch));
    Voice voice;
    voice.volume = volume;
    // A voice at pitch 0 never advances, so it never ends.
    voice.end = loop || !(speed > 0.0) ? std::numeric_limits<double>::infinity()
                                       : _now + _clipLengths[static_cast<std::size_t>(clipId)] / speed;
    const int id = _nextVoice++;
    _voices.emplace(id, voice);
    return id;
}

void SilentAudioBackend::Stop(int voice)
{
    _voices.erase(voice);
}

bool SilentAudioBackend::IsPlaying(int voice) const
{
    const auto found = _voices.find(voice);
    // Finding the entry is not enough: a clip of length 0 has ended as soon as it starts, before
    // an Update erases it.
    return found != _voices.end() && !HasEnded(_now, found->second.end);
}

void SilentAudioBackend::SetVolume(int voice, float volume)
{
    if (const auto found = _voices.find(voice); found != _voices.end())
    {
        found->second.volume = volume;
    }
}

void SilentAudioBackend::Update(double now)
{
    _now = now;
    std::erase_if(_voices, [now](const auto& entry) { return HasEnded(now, entry.second.end); });
}

float SilentAudioBackend::VoiceVolume(int voice) const
{
    // IsPlaying has already found the voice, so at cannot throw here.
    return IsPlaying(voice) ? _voices.at(voice).volume : -1.0f;
}

int SilentAudioBackend::PlayingCount() const
{
    int count = 0;
    for (const auto& [id, voice] : _voices)
    {
        count += HasEnded(_now, voice.end) ? 0 : 1;
    }
    return count;
}

} // namespace Engine::detail
