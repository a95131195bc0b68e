#include "platform/sdl/SdlPictureFile.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <vector>

namespace Platform
{

namespace
{

struct FileCloser
{
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using FilePtr = std::unique_ptr<SDL_RWops, FileCloser>;

Uint32 Le32(const Uint8* p)
{
    return Uint32{p[0]} | (Uint32{p[1]} << 8) | (Uint32{p[2]} << 16) | (Uint32{p[3]} << 24);
}

// Where a bitmap of 32-bit ARGB pixels keeps them; only this layout is read without SDL's loader.
struct BitmapLayout
{
    int width = 0;
    int height = 0;
    bool topDown = false;
    Sint64 offset = 0;
};

FilePtr OpenBitmap(const std::filesystem::path& folder, const std::string& name, BitmapLayout& layout)
{
    std::error_code error;
    const std::filesystem::path path = folder / (name + ".bmp");
    if (!std::filesystem::is_regular_file(path, error))
    {
        return nullptr;
    }
    FilePtr file(SDL_RWFromFile(path.string().c_str(), "rb"));
    std::array<Uint8, 14 + 56> header{};
    if (!file || SDL_RWread(file.get(), header.data(), 1, header.size()) != header.size() ||
        header[0] != 'B' || header[1] != 'M')
    {
        return nullptr;
    }
    const Uint8* info = header.data() + 14;
    const auto width = static_cast<Sint32>(Le32(info + 4));
    const auto height = static_cast<Sint32>(Le32(info + 8));
    const bool plain = Le32(info) >= 56 && (Le32(info + 12) & 0xFFFFu) == 1 &&
                       (Le32(info + 12) >> 16) == 32 && Le32(info + 16) == 3 &&
                       Le32(info + 40) == 0x00FF0000u && Le32(info + 44) == 0x0000FF00u &&
                       Le32(info + 48) == 0x000000FFu && Le32(info + 52) == 0xFF000000u;
    // Sizes beyond any screen are left to SDL's loader, which checks them its own way.
    if (!plain || width <= 0 || width > 16384 || height == 0 || height < -16384 || height > 16384)
    {
        return nullptr;
    }
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;
    layout.offset = Le32(header.data() + 10);
    const Sint64 size = SDL_RWsize(file.get());
    if (layout.offset < static_cast<Sint64>(header.size()) ||
        size < layout.offset + static_cast<Sint64>(layout.width) * layout.height * 4)
    {
        return nullptr;
    }
    return file;
}

// Whether every pixel has all the mask's bits. A row is folded into one word without a branch, which the
// compiler does many pixels at a time: the whole-screen background is 2 million pixels.
bool AllHaveMask(const void* pixels, int pitch, int width, int height, Uint32 mask)
{
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        Uint32 all = mask;
        for (int x = 0; x < width; ++x)
        {
            all &= row[x];
        }
        if (all != mask)
        {
            return false;
        }
    }
    return true;
}

// The bitmap's rows straight into a new picture, a band of rows a read when they are stored top-down. With
// opaque given, each band is checked for see-through pixels as soon as it is read, while it is still in
// the cache: checking the whole picture after its read would fetch it from memory again.
bool ReadRows(SDL_RWops& file, const BitmapLayout& layout, void* pixels, int pitch, bool* opaque = nullptr)
{
    constexpr int kBandRows = 32;
    const auto rowBytes = static_cast<std::size_t>(layout.width) * 4;
    if (SDL_RWseek(&file, layout.offset, RW_SEEK_SET) != layout.offset)
    {
        return false;
    }
    if (opaque != nullptr)
    {
        *opaque = true;
    }
    const bool contiguous = layout.topDown && static_cast<std::size_t>(pitch) == rowBytes;
    const int band = contiguous ? kBandRows : 1;
    for (int row = 0; row < layout.height; row += band)
    {
        const int rows = std::min(band, layout.height - row);
        const int y = layout.topDown ? row : layout.height - 1 - row;
        auto* at = static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        if (SDL_RWread(&file, at, rowBytes * static_cast<std::size_t>(rows), 1) != 1)
        {
            return false;
        }
        if (opaque != nullptr && *opaque)
        {
            *opaque = AllHaveMask(at, pitch, layout.width, rows, 0xFF000000u);
        }
    }
    return true;
}

SurfacePtr LoadPng(const std::filesystem::path& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.string().c_str()) == 0)
    {
        return nullptr;
    }
    // Byte order of SDL's packed ARGB8888 in memory.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
    {
        png_image_free(&image);
        return nullptr;
    }
    // The stride counts bytes here: every channel of this format is one byte.
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0)
    {
        return nullptr;
    }
    return surface;
}

} // namespace

SurfacePtr SdlPictureFile::Load(const std::filesystem::path& folder, const std::string& name,
                                std::filesystem::path& path)
{
    std::error_code error;
    path = folder / (name + ".bmp");
    if (std::filesystem::is_regular_file(path, error))
    {
        BitmapLayout layout;
        if (const FilePtr file = OpenBitmap(folder, name, layout))
        {
            SurfacePtr surface(
                SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!surface || !ReadRows(*file, layout, surface->pixels, surface->pitch))
            {
                return nullptr;
            }
            return surface;
        }
        return SurfacePtr(SDL_LoadBMP(path.string().c_str())); // another layout: SDL's loader
    }
    path = folder / (name + ".png");
    return LoadPng(path);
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
    return AllHaveMask(surface.pixels, surface.pitch, surface.w, surface.h, format.Amask);
}

bool SdlPictureFile::BitmapSize(const std::filesystem::path& folder, const std::string& name, int& width,
                                int& height)
{
    BitmapLayout layout;
    if (!OpenBitmap(folder, name, layout))
    {
        return false;
    }
    width = layout.width;
    height = layout.height;
    return true;
}

SurfacePtr SdlPictureFile::LoadBitmapPart(const std::filesystem::path& folder, const std::string& name,
                                          const SDL_Rect& part)
{
    if (part.w <= 0 || part.h <= 0)
    {
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || !ReadBitmapPart(folder, name, part, *surface))
    {
        return nullptr;
    }
    return surface;
}

bool SdlPictureFile::ReadBitmapPart(const std::filesystem::path& folder, const std::string& name,
                                    const SDL_Rect& part, SDL_Surface& into)
{
    BitmapLayout layout;
    const FilePtr file = OpenBitmap(folder, name, layout);
    if (!file || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > layout.width ||
        part.y + part.h > layout.height || into.w != part.w || into.h != part.h ||
        into.format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        return false;
    }
    const auto fileRow = static_cast<Sint64>(layout.width) * 4;
    const auto spanBytes = static_cast<std::size_t>(part.w) * 4;
    auto* pixels = static_cast<Uint8*>(into.pixels);
    if (layout.topDown && part.w == layout.width && static_cast<std::size_t>(into.pitch) == spanBytes)
    {
        // Whole rows lie one after the other in the file: one read.
        const Sint64 at = layout.offset + static_cast<Sint64>(part.y) * fileRow;
        return SDL_RWseek(file.get(), at, RW_SEEK_SET) == at &&
               SDL_RWread(file.get(), pixels, spanBytes, static_cast<std::size_t>(part.h)) ==
                   static_cast<std::size_t>(part.h);
    }
    if (layout.topDown)
    {
        // Whole rows a band at a time, a read a band rather than a row; the part's columns copied out. A
        // band stays under the size the allocator would map afresh (and fault in) for every call.
        constexpr int kBandRows = 16;
        std::vector<Uint8> band(static_cast<std::size_t>(fileRow) *
                                static_cast<std::size_t>(std::min(kBandRows, part.h)));
        const Sint64 at = layout.offset + static_cast<Sint64>(part.y) * fileRow;
        if (SDL_RWseek(file.get(), at, RW_SEEK_SET) != at)
        {
            return false;
        }
        for (int y = 0; y < part.h; y += kBandRows)
        {
            const int rows = std::min(kBandRows, part.h - y);
            if (SDL_RWread(file.get(), band.data(), static_cast<std::size_t>(fileRow),
                           static_cast<std::size_t>(rows)) != static_cast<std::size_t>(rows))
            {
                return false;
            }
            for (int r = 0; r < rows; ++r)
            {
                std::memcpy(pixels + static_cast<std::ptrdiff_t>(y + r) * into.pitch,
                            band.data() + static_cast<std::ptrdiff_t>(r) * fileRow +
                                static_cast<std::ptrdiff_t>(part.x) * 4,
                            spanBytes);
            }
        }
        return true;
    }
    for (int y = 0; y < part.h; ++y)
    {
        const int row = layout.height - 1 - (part.y + y);
        const Sint64 at =
            layout.offset + static_cast<Sint64>(row) * fileRow + static_cast<Sint64>(part.x) * 4;
        if (SDL_RWseek(file.get(), at, RW_SEEK_SET) != at ||
            SDL_RWread(file.get(), pixels + static_cast<std::ptrdiff_t>(y) * into.pitch, spanBytes, 1) != 1)
        {
            return false;
        }
    }
    return true;
}

TexturePtr SdlPictureFile::LoadTexture(SDL_Renderer& renderer, const std::filesystem::path& folder,
                                       const std::string& name, bool& opaque)
{
    BitmapLayout layout;
    const FilePtr file = OpenBitmap(folder, name, layout);
    if (!file)
    {
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         layout.width, layout.height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0)
    {
        return nullptr;
    }
    const bool read = ReadRows(*file, layout, pixels, pitch, &opaque);
    opaque = opaque && read;
    SDL_UnlockTexture(texture.get());
    return read ? std::move(texture) : nullptr;
}

} // namespace Platform
