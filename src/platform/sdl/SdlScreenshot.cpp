/*
 * Reads the renderer's output back into a 32-bit surface, makes it opaque in place and passes that
 * same buffer to libpng. A step that fails sets the error and returns at once, so the file is not
 * touched until the pixels have been read.
 */
#include "platform/sdl/SdlScreenshot.h"

#include "platform/sdl/SdlHandles.h"

#include <png.h>

namespace Platform
{

bool SdlScreenshot::Save(SDL_Renderer& renderer, const std::filesystem::path& file, std::string& error)
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0 || width <= 0 || height <= 0)
    {
        error = std::string("no picture to read: ") + SDL_GetError();
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
    {
        error = std::string("out of memory: ") + SDL_GetError();
        return false;
    }
    // The null rectangle means the whole target. SDL converts to ARGB8888 whatever the target's
    // own format, which the alpha mask below relies on.
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) !=
        0)
    {
        error = std::string("the pixels could not be read: ") + SDL_GetError();
        return false;
    }
    // A window's back buffer may carry any alpha; the screenshot is what the eye saw.
    for (int y = 0; y < height; ++y)
    {
        // Rows lie pitch bytes apart, which may be more than width * 4, so the offset is taken in
        // bytes before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x)
        {
            // Alpha is the top byte: 0x00336699 becomes 0xFF336699.
            row[x] |= 0xFF000000u;
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // ARGB8888 names a packed 32-bit value, while libpng names the order of bytes in memory; on a
    // little-endian machine the value lies there as B, G, R, A.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (png_image_write_to_file(&image, file.string().c_str(), 0, surface->pixels, surface->pitch, nullptr) ==
        0)
    {
        error = "'" + file.string() + "' could not be written: " + image.message;
        return false;
    }
    return true;
}

} // namespace Platform
