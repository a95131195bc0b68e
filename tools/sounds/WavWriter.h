#pragma once
// Writes a buffer as a mono 16-bit PCM WAV file at 44.1 kHz.

#include "SampleBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools
{

class WavWriter
{
public:
    /** the whole file: the 44-byte header, then the samples clipped to [-1, 1] and rounded */
    static std::vector<std::uint8_t> Encode(const SampleBuffer& buffer);
    /** writes the file; on failure returns false and sets the error text */
    static bool Save(const SampleBuffer& buffer, const std::filesystem::path& path, std::string& error);
};

} // namespace Tools
