#pragma once
// Saves a canvas as an RGBA PNG.

#include "Canvas.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools
{

class PngWriter
{
public:
    /** writes the file; on failure returns false and sets the error text */
    static bool Save(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
    /** the pixels as the file holds them: straight-alpha R, G, B, A bytes row after row, dithered, the
     *  transparent ones given their neighbours' colour */
    static std::vector<std::uint8_t> Bytes(const Canvas& canvas);
};

} // namespace Tools
