#pragma once
// A sprite's picture read from the sprite folder. Most are "<name>.png"; a large opaque one (the
// background) ships as "<name>.bmp", read at memory speed where inflating its PNG took most of the time
// to the first picture.
//
//   std::filesystem::path tried;
//   SurfacePtr pixels = SdlPictureFile::Load(folder, "background", tried);

#include "platform/sdl/SdlHandles.h"

#include <filesystem>
#include <string>

namespace Platform
{

class SdlPictureFile
{
public:
    /** the picture's pixels, null when it cannot be read; `path` names the file read or tried */
    static SurfacePtr Load(const std::filesystem::path& folder, const std::string& name,
                           std::filesystem::path& path);
    /** whether every pixel is opaque: drawn at its own size, it can be copied instead of blended */
    static bool IsOpaque(const SDL_Surface& surface);
};

} // namespace Platform
