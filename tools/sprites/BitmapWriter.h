#pragma once
// Saves a canvas as an uncompressed 32-bit ARGB BMP: the game reads it at memory speed, where a PNG of
// the whole screen takes tens of milliseconds to inflate.

#include "Canvas.h"

#include <filesystem>
#include <string>

namespace Tools
{

class BitmapWriter
{
public:
    /** writes the file with the same pixels a PNG would hold; on failure returns false and sets the error */
    static bool Save(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
};

} // namespace Tools
