/*
 * Assembles a WAV file in memory with zero bytes for samples, then writes it out in one go. The
 * body is built before the RIFF header because the header holds the body's length.
 */
#include "support/WavFile.h"

#include <cmath>
#include <fstream>

namespace
{

// WAV numbers are stored low byte first: 8000 is 0x1f40 and becomes 40 1f. Bits above the lowest
// sixteen are dropped.
void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

} // namespace

namespace Support
{

std::string WavFile::Bytes() const
{
    const auto blockAlign = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
    // With the defaults, 0.5 s at 8000 Hz is 4000 frames of 2 bytes, so the data takes 8000 bytes.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    const std::uint32_t dataSize = frames * blockAlign;

    std::string body = "WAVE";
    if (extraChunk)
    {
        body += "LIST";
        // The declared size leaves out the padding byte, so a reader must round 3 up to 4 to find
        // the next chunk.
        Put32(body, 3);
        body += "abc";
        body += '\0'; // padding to an even size
    }
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, static_cast<std::uint32_t>(channels));
    Put32(body, static_cast<std::uint32_t>(sampleRate));
    Put32(body, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(body, blockAlign);
    Put16(body, static_cast<std::uint32_t>(bitsPerSample));
    body += "data";
    // Only the number in this header changes; the bytes that follow and the RIFF size still match
    // the real length.
    Put32(body, declaredDataSize.value_or(dataSize));
    body += std::string(dataSize, '\0');

    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

void WavFile::Write(const std::filesystem::path& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = Bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace Support
