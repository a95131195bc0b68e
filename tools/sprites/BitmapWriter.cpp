#include "BitmapWriter.h"

#include "PngWriter.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace Tools
{

bool BitmapWriter::Save(const Canvas& canvas, const std::filesystem::path& path, std::string& error)
{
    // A version 4 header with the ARGB masks, rows top to bottom (a negative height): the game reads the
    // pixels into a texture in one piece.
    const std::vector<std::uint8_t> bytes = PngWriter::Bytes(canvas);
    const auto width = static_cast<std::uint32_t>(canvas.Width());
    const auto height = static_cast<std::uint32_t>(canvas.Height());
    constexpr std::uint32_t kHeaders = 14 + 108;
    const std::uint32_t pixelBytes = width * height * 4;
    std::vector<std::uint8_t> file;
    file.reserve(kHeaders + pixelBytes);
    const auto put16 = [&file](std::uint32_t v)
    {
        file.push_back(static_cast<std::uint8_t>(v));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto put32 = [&file](std::uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            file.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    file.push_back('B');
    file.push_back('M');
    put32(kHeaders + pixelBytes);
    put32(0);
    put32(kHeaders);
    put32(108);
    put32(width);
    put32(static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)));
    put16(1);  // planes
    put16(32); // bits per pixel
    put32(3);  // bit fields
    put32(pixelBytes);
    put32(2835); // 72 dots an inch
    put32(2835);
    put32(0);
    put32(0);
    put32(0x00FF0000u); // red, green, blue and alpha masks
    put32(0x0000FF00u);
    put32(0x000000FFu);
    put32(0xFF000000u);
    put32(0x57696E20u);       // "Win ": the system's colour space
    file.resize(kHeaders, 0); // the colour space's end points and gamma, unused
    for (std::size_t i = 0; i < bytes.size(); i += 4)
    {
        file.push_back(bytes[i + 2]); // B, G, R, A in memory: 0xAARRGGBB read as a little-endian word
        file.push_back(bytes[i + 1]);
        file.push_back(bytes[i]);
        file.push_back(bytes[i + 3]);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out)
    {
        error = "the file could not be written";
        return false;
    }
    return true;
}

} // namespace Tools
