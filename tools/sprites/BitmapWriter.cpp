#include "BitmapWriter.h"

#include "PngWriter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tools
{

namespace
{

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Below this the PNG is read in well under a millisecond and saves the disk space.
constexpr long long kSmallestPixels = 512LL * 512LL;

} // namespace

bool BitmapWriter::Suits(const Canvas& canvas)
{
    if (static_cast<long long>(canvas.Width()) * canvas.Height() < kSmallestPixels)
    {
        return false;
    }
    for (int y = 0; y < canvas.Height(); ++y)
    {
        for (int x = 0; x < canvas.Width(); ++x)
        {
            // As the file's alpha byte would round it.
            if (std::lround(std::clamp(canvas.PixelAt(x, y).a, 0.0f, 1.0f) * 255.0f) != 255)
            {
                return false;
            }
        }
    }
    return true;
}

bool BitmapWriter::Save(const Canvas& canvas, const std::filesystem::path& path, std::string& error)
{
    // ARGB with its alpha mask: SDL writes the mask into the file and reads the picture back in the
    // window's own layout.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, canvas.Width(), canvas.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
    {
        error = SDL_GetError();
        return false;
    }
    const std::vector<std::uint8_t> bytes = PngWriter::Bytes(canvas);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < canvas.Height(); ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const std::uint8_t* px =
                bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.Width()) +
                                static_cast<std::size_t>(x)) *
                                   4;
            row[x] = (std::uint32_t{px[3]} << 24) | (std::uint32_t{px[0]} << 16) |
                     (std::uint32_t{px[1]} << 8) | std::uint32_t{px[2]};
        }
    }
    if (SDL_SaveBMP(surface.get(), path.string().c_str()) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace Tools
