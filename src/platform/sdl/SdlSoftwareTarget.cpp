/*
 * Keeps a surface, a software renderer bound to it and a drawer on that renderer, and reuses them
 * for as long as the size stays the same. Draw goes through Prepare and paints the whole list,
 * DrawChanged paints only the regions that differ, and WritePng draws and then saves. SamePixels
 * and PixelAt read the surface's memory directly, which is why both drawing methods flush the
 * renderer before they return.
 */
#include "platform/sdl/SdlSoftwareTarget.h"

#include "platform/sdl/SdlScreenshot.h"

namespace Platform
{

SdlSoftwareTarget::SdlSoftwareTarget(std::filesystem::path spriteFolder, std::filesystem::path fontFolder,
                                     Uint32 format)
    : _spriteFolder(std::move(spriteFolder)), _fontFolder(std::move(fontFolder)), _format(format)
{
}

SdlSoftwareTarget::~SdlSoftwareTarget()
{
    // Users go before what they use: the drawer works on the renderer, and the renderer draws into
    // the surface.
    _drawer.reset();
    _renderer.reset();
    _surface.reset();
}

bool SdlSoftwareTarget::Prepare(int width, int height, std::string& error)
{
    if (width <= 0 || height <= 0)
    {
        error = "the picture has no size";
        return false;
    }
    // A surface of the right size implies a renderer and a drawer as well, because the failures
    // below leave all three empty. DrawChanged relies on this too when it uses the drawer without
    // calling Prepare.
    if (_surface && _surface->w == width && _surface->h == height)
    {
        return true;
    }
    _drawer.reset();
    _renderer.reset();
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, _format));
    if (!_surface)
    {
        error = std::string("the picture could not be made: ") + SDL_GetError();
        return false;
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer)
    {
        error = std::string("the software renderer could not start: ") + SDL_GetError();
        // Without this, the next call at the same size would find the surface and report success
        // with no renderer behind it.
        _surface.reset();
        return false;
    }
    _drawer = std::make_unique<SdlRenderer>(*_renderer, _spriteFolder, _fontFolder);
    _drawer->SetOutput(_surface.get());
    return true;
}

bool SdlSoftwareTarget::Draw(const Engine::DrawList& list, int width, int height, std::string& error)
{
    if (!Prepare(width, height, error))
    {
        return false;
    }
    _drawer->Draw(list);
    // SDL queues drawing commands; the flush carries them out, so the surface holds the finished
    // picture.
    SDL_RenderFlush(_renderer.get());
    return true;
}

bool SdlSoftwareTarget::DrawChanged(const Engine::DrawList& before, const Engine::DrawList& list, int width,
                                    int height, std::string& error, std::vector<SDL_Rect>* regions)
{
    if (!_surface || _surface->w != width || _surface->h != height)
    {
        if (regions != nullptr)
        {
            // Set before drawing, so the caller gets the full rectangle even when Draw then fails.
            regions->assign(1, SDL_Rect{0, 0, width, height});
        }
        return Draw(list, width, height, error);
    }
    std::vector<SDL_Rect> changed;
    _drawer->ChangedRegions(before, list, changed);
    _drawer->Draw(list, changed);
    SDL_RenderFlush(_renderer.get());
    if (regions != nullptr)
    {
        *regions = std::move(changed);
    }
    return true;
}

// The loop counters are the out parameters, so returning early leaves them on the first difference
// in row order: a mismatch in column 2 of row 1 gives x = 2, y = 1. A missing picture or another
// size gives 0, 0 and false. When everything matches they end at the width and height, so they
// mean something only after false.
bool SdlSoftwareTarget::SamePixels(const SdlSoftwareTarget& other, int& x, int& y) const
{
    x = 0;
    y = 0;
    if (!_surface || !other._surface || _surface->w != other._surface->w || _surface->h != other._surface->h)
    {
        return false;
    }
    for (y = 0; y < _surface->h; ++y)
    {
        const auto* mine = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_surface->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * _surface->pitch);
        const auto* theirs =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(other._surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * other._surface->pitch);
        for (x = 0; x < _surface->w; ++x)
        {
            if (mine[x] != theirs[x])
            {
                return false;
            }
        }
    }
    return true;
}

Engine::Color SdlSoftwareTarget::PixelAt(int x, int y) const
{
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
    {
        return Engine::Color::Clear();
    }
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * _surface->pitch);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    // For a format without alpha, SDL reports 255, so pixels of an XRGB picture come back opaque.
    SDL_GetRGBA(row[x], _surface->format, &r, &g, &b, &a);
    return Engine::Color::Rgb(r, g, b, a);
}

bool SdlSoftwareTarget::WritePng(const Engine::DrawList& list, int width, int height,
                                 const std::filesystem::path& file, std::string& error)
{
    // Saving runs only after a successful draw, so the renderer exists here and the error keeps
    // the first failure.
    return Draw(list, width, height, error) && SdlScreenshot::Save(*_renderer, file, error);
}

} // namespace Platform
