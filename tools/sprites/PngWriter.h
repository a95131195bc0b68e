#pragma once
// Saves a canvas as an RGBA PNG.

#include "Canvas.h"

#include <filesystem>
#include <string>

namespace Tools
{

class PngWriter
{
public:
    /** writes the file; on failure returns false and sets the error text */
    static bool Save(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
};

} // namespace Tools
