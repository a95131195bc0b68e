#pragma once
// A sprite's picture read from the sprite folder: "<name>.bmp" before "<name>.png". The game ships its
// sprites as uncompressed 32-bit ARGB bitmaps, read at memory speed where inflating PNGs took a good part
// of the time to the first picture; one drawn at its own size goes from the file straight into its
// texture. A PNG is still read (a data folder of one's own).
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
    /** the size of "<name>.bmp" when it holds 32-bit ARGB pixels (as the sprite tool writes them), read
     *  from its header alone; false when there is no such file */
    static bool BitmapSize(const std::filesystem::path& folder, const std::string& name, int& width,
                           int& height);
    /** the pixels of a part of that bitmap (inside it: x, y from its top left) as a new ARGB8888 picture of
     *  the part's size, read from the file alone; null when there is no such file, the part is not inside
     *  it or the file cannot be read */
    static SurfacePtr LoadBitmapPart(const std::filesystem::path& folder, const std::string& name,
                                     const SDL_Rect& part);
    /** the same part read into an ARGB8888 picture of the part's size, that the caller keeps; false when it
     *  cannot be read (what the picture then holds is undefined) */
    static bool ReadBitmapPart(const std::filesystem::path& folder, const std::string& name,
                               const SDL_Rect& part, SDL_Surface& into);
    /** that bitmap's pixels read straight into a new texture, without a picture in between; null when
     *  there is no such file or it cannot be read. opaque tells whether every pixel is. */
    static TexturePtr LoadTexture(SDL_Renderer& renderer, const std::filesystem::path& folder,
                                  const std::string& name, bool& opaque);
};

} // namespace Platform
