/*
 * Turns a sample buffer into the bytes of a WAV file in memory and then writes them out in one
 * piece. Encode appends header and samples through the two small helpers, so the order of its
 * calls is the file's layout. Save runs Encode before it opens the path and reports trouble
 * through its return value and the error text.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Tools
{

namespace
{

// Takes exactly four characters and no terminator, which is why "fmt " carries a trailing space.
void PutText(std::vector<std::uint8_t>& out, const char* text)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(text[i]));
    }
}

// WAV is little-endian whatever the machine.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

std::vector<std::uint8_t> WavWriter::Encode(const SampleBuffer& buffer)
{
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bits = 16;
    constexpr std::uint32_t blockAlign = channels * bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(buffer.Size() * blockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // RIFF counts what follows its first 8 bytes, hence 44 - 8 = 36 plus the data; 44100 samples
    // give 88200 + 36 = 88236.
    PutLittle(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, channels, 2);
    PutLittle(out, SampleBuffer::rate, 4);
    PutLittle(out, SampleBuffer::rate * blockAlign, 4);
    PutLittle(out, blockAlign, 2);
    PutLittle(out, bits, 2);
    PutText(out, "data");
    PutLittle(out, dataBytes, 4);
    for (std::size_t i = 0; i < buffer.Size(); ++i)
    {
        // Clipping comes first because 1.5 would scale to about 49151, beyond 16 bits.
        const float clipped = std::clamp(buffer[i], -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        PutLittle(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

bool WavWriter::Save(const SampleBuffer& buffer, const std::filesystem::path& path, std::string& error)
{
    const std::vector<std::uint8_t> bytes = Encode(buffer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        error = "cannot open the file for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        error = "write failed";
        return false;
    }
    return true;
}

} // namespace Tools
