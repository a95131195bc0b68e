/*
 * Streams PCM from a WAV file through an SDL audio stream that converts it to 16-bit samples at
 * the caller's rate and channel count. Open walks the chunks up to the sound data and hands the
 * open file and the converter to the object, which then owns both. Read draws samples from the
 * converter and calls Feed for another piece of the file whenever too few are ready. At the end of
 * the data it flushes the converter, then stops or rewinds. File position, _read and the
 * converter's contents belong together, so Rewind resets all three.
 */
#include "platform/sdl/SdlWavStream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Platform
{

namespace
{

constexpr std::size_t kPieceBytes = 16384;

Uint32 Le32(const Uint8* p)
{
    // Each byte is widened before its shift: a plain byte becomes a signed int, where a shift by
    // 24 could reach the sign bit. The bytes 44 AC 00 00 (hex) give 44100.
    return Uint32{p[0]} | (Uint32{p[1]} << 8) | (Uint32{p[2]} << 16) | (Uint32{p[3]} << 24);
}

Uint16 Le16(const Uint8* p)
{
    return static_cast<Uint16>(p[0] | (p[1] << 8));
}

} // namespace

std::unique_ptr<SdlWavStream> SdlWavStream::Open(const std::string& path, int frequency, int channels,
                                                 std::string& error)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
    {
        error = SDL_GetError();
        return nullptr;
    }
    // Closes the file on the way out, since no object owns it until the very end of Open.
    const auto fail = [&](const char* problem)
    {
        SDL_RWclose(file);
        error = problem;
        return nullptr;
    };
    const Sint64 size = SDL_RWsize(file);
    std::array<Uint8, 12> riff{};
    if (SDL_RWread(file, riff.data(), 1, riff.size()) != riff.size() ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    {
        return fail("not a WAV file");
    }
    Uint16 tag = 0;
    Uint16 fileChannels = 0;
    Uint32 rate = 0;
    Uint16 bits = 0;
    bool haveFormat = false;
    for (;;)
    {
        std::array<Uint8, 8> chunk{};
        if (SDL_RWread(file, chunk.data(), 1, chunk.size()) != chunk.size())
        {
            return fail("no sound data in the WAV file");
        }
        const Sint64 length = Le32(chunk.data() + 4);
        const Sint64 body = SDL_RWtell(file);
        // A longer format chunk is fine: the first 16 bytes are read and the seek below, counted
        // from body, skips the rest. A shorter one is passed over like an unknown chunk.
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && length >= 16)
        {
            std::array<Uint8, 16> format{};
            if (SDL_RWread(file, format.data(), 1, format.size()) != format.size())
            {
                return fail("the WAV file's format is cut short");
            }
            tag = Le16(format.data());
            fileChannels = Le16(format.data() + 2);
            rate = Le32(format.data() + 4);
            bits = Le16(format.data() + 14);
            haveFormat = true;
        }
        else if (std::memcmp(chunk.data(), "data", 4) == 0)
        {
            if (!haveFormat)
            {
                return fail("the WAV file's sound data comes before its format");
            }
            if (tag != 1 || (bits != 8 && bits != 16) || fileChannels == 0 || rate == 0)
            {
                return fail("the WAV file is not 8- or 16-bit PCM");
            }
            const int frameBytes = (bits / 8) * fileChannels;
            Sint64 bytes = std::min(length, size - body);
            // Whole frames only: 1003 bytes of 16-bit stereo, 4 bytes a frame, become 1000.
            bytes -= bytes % frameBytes;
            SDL_AudioStream* convert = SDL_NewAudioStream(
                bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(fileChannels), static_cast<int>(rate),
                AUDIO_S16SYS, static_cast<Uint8>(channels), frequency);
            if (convert == nullptr)
            {
                // The message is copied before the file is closed, as a later SDL call may replace
                // it.
                error = SDL_GetError();
                SDL_RWclose(file);
                return nullptr;
            }
            // For example 176400 bytes at 4 a frame and 44100 frames a second last 1 second.
            const double seconds =
                static_cast<double>(bytes) / static_cast<double>(frameBytes) / static_cast<double>(rate);
            return std::make_unique<SdlWavStream>(file, body, bytes, frameBytes, convert, seconds);
        }
        // Chunks are padded to an even length.
        if (SDL_RWseek(file, body + length + (length & 1), RW_SEEK_SET) < 0)
        {
            return fail("no sound data in the WAV file");
        }
    }
}

SdlWavStream::SdlWavStream(SDL_RWops* file, Sint64 dataStart, Sint64 dataBytes, int frameBytes,
                           SDL_AudioStream* convert, double seconds)
    : _file(file), _dataStart(dataStart), _dataBytes(dataBytes), _frameBytes(frameBytes), _convert(convert),
      _seconds(seconds), _piece(kPieceBytes)
{
    Rewind();
}

SdlWavStream::~SdlWavStream()
{
    SDL_FreeAudioStream(_convert);
    SDL_RWclose(_file);
}

void SdlWavStream::Rewind()
{
    // Drops converted samples not yet handed out, which would otherwise sound before the first
    // ones.
    SDL_AudioStreamClear(_convert);
    SDL_RWseek(_file, _dataStart, RW_SEEK_SET);
    _read = 0;
}

bool SdlWavStream::Feed()
{
    Sint64 want = std::min<Sint64>(static_cast<Sint64>(_piece.size()), _dataBytes - _read);
    // The converter gets whole frames, so a piece may be smaller than the buffer: with 6-byte
    // frames 16384 becomes 16380.
    want -= want % _frameBytes;
    if (want <= 0)
    {
        return false;
    }
    const std::size_t got = SDL_RWread(_file, _piece.data(), 1, static_cast<std::size_t>(want));
    const std::size_t whole = got - got % static_cast<std::size_t>(_frameBytes);
    if (whole == 0)
    {
        // Marks the data as used up, so further calls return false at once until Rewind.
        _read = _dataBytes; // the file ended early
        return false;
    }
    _read += static_cast<Sint64>(got);
    return SDL_AudioStreamPut(_convert, _piece.data(), static_cast<int>(whole)) == 0;
}

std::size_t SdlWavStream::Read(Sint16* out, std::size_t count, bool loop)
{
    std::size_t done = 0;
    // A value done cannot reach, so the first rewind is allowed even with nothing read yet, as
    // when the previous call stopped exactly at the end of the sound.
    std::size_t doneAtRewind = count + 1;
    while (done < count)
    {
        // In bytes, as SDL counts: 2048 samples are 4096.
        const int wanted = static_cast<int>((count - done) * sizeof(Sint16));
        if (SDL_AudioStreamAvailable(_convert) < wanted && !Feed())
        {
            // Without the flush the converter would keep the last samples back, waiting for input
            // that does not come.
            SDL_AudioStreamFlush(_convert);
            const int got = SDL_AudioStreamGet(_convert, out + done, wanted);
            done += got > 0 ? static_cast<std::size_t>(got) / sizeof(Sint16) : 0;
            // Round again only after a round that gave samples: an empty sound must not spin.
            if (!loop || _dataBytes <= 0 || done == doneAtRewind)
            {
                break;
            }
            // A sound of 500 samples read for 2048 rewinds at 500, 1000, 1500 and 2000; a round
            // that adds nothing finds done unchanged and ends the loop.
            doneAtRewind = done;
            Rewind();
            continue;
        }
        const int got = SDL_AudioStreamGet(_convert, out + done, wanted);
        if (got <= 0)
        {
            continue; // the converter holds a few bytes back until it has more
        }
        done += static_cast<std::size_t>(got) / sizeof(Sint16);
    }
    return done;
}

} // namespace Platform
