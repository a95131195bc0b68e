#include "platform/sdl/SdlPictureFile.h"

#include <SDL_image.h>

#include <system_error>

namespace Platform
{

SurfacePtr SdlPictureFile::Load(const std::filesystem::path& folder, const std::string& name,
                                std::filesystem::path& path)
{
    std::error_code error;
    path = folder / (name + ".bmp");
    if (std::filesystem::is_regular_file(path, error))
    {
        return SurfacePtr(SDL_LoadBMP(path.string().c_str()));
    }
    path = folder / (name + ".png");
    return SurfacePtr(IMG_Load(path.string().c_str()));
}

bool SdlPictureFile::IsOpaque(const SDL_Surface& surface)
{
    const SDL_PixelFormat& format = *surface.format;
    if (format.Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(format.format))
    {
        return true;
    }
    if (format.BytesPerPixel != 4)
    {
        return false; // palettes and odd layouts: blended, as before
    }
    for (int y = 0; y < surface.h; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
        {
            if ((row[x] & format.Amask) != format.Amask)
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace Platform
