#pragma once
// A silent PCM WAV file of a chosen length and layout, for audio tests.
//
//   Support::WavFile{.seconds = 0.5}.Write(folder.path() / "pop.wav");

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Support
{

struct WavFile
{
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;
    double seconds = 0.5;
    /** an odd-sized chunk before "fmt " and "data", as some editors write */
    bool extraChunk = false;
    /** a data size in the header other than the real one (streamed or cut-off files) */
    std::optional<std::uint32_t> declaredDataSize = std::nullopt;

    std::string Bytes() const;
    void Write(const std::filesystem::path& path) const;
};

} // namespace Support
