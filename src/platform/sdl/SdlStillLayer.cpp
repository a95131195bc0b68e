/*
 * Cuts the output into a grid of tiles, each with its own target texture made on first use, and
 * moves pixels in and out of them in output coordinates. Fit sets the grid up before anything else
 * works; Begin turns drawing towards one tile until End, and the caller marks the result through
 * SetHolds, which ReadInto and CopyOnto rely on. Both reads stamp the tiles they touch with the
 * draw number, and LetGoUnread frees textures by those stamps. _drawing ties it together: it names
 * the tile that is the render target, or is -1.
 */
#include "platform/sdl/SdlStillLayer.h"

#include <algorithm>
#include <cstddef>

namespace Platform
{

SdlStillLayer::SdlStillLayer(SDL_Renderer& renderer, int tileSize)
    : _renderer(renderer), _tileSize(std::max(1, tileSize))
{
}

void SdlStillLayer::Fit(int width, int height, Uint32 format)
{
    if (width == _width && height == _height && format == _format)
    {
        return;
    }
    // Must come before the tiles are cleared: the target may be one of their textures, and
    // _drawing would index into the new grid.
    End();
    _tiles.clear();
    _width = std::max(0, width);
    _height = std::max(0, height);
    _format = format;
    // Rounded up so a cut-off tile covers the remainder: 1000 px at 128 gives 1127 / 128 = 8
    // columns, the last one 104 px wide.
    _columns = (_width + _tileSize - 1) / _tileSize;
    const int rows = (_height + _tileSize - 1) / _tileSize;
    _tiles.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(rows));
}

void SdlStillLayer::Forget()
{
    // Textures stay allocated, so heldTiles does not change; ReadInto and CopyOnto refuse these
    // tiles until they are marked drawn again.
    for (Tile& tile : _tiles)
    {
        tile.drawn = false;
    }
}

long long SdlStillLayer::LetGoUnread(long long draw)
{
    long long freed = 0;
    for (std::size_t i = 0; i < _tiles.size(); ++i)
    {
        Tile& tile = _tiles[i];
        // At draw 300, a tile last read at 260 but last read locally at 50 goes: 250 is over 240
        // and 40 is over 30. Had the broad read been at 280, it would stay.
        const bool unread = draw - tile.read > kKeptDraws ||
                            (draw - tile.localRead > kKeptDraws && draw - tile.read > kBroadKeptDraws);
        // The tile being drawn is spared however old its stamps are, because its texture is the
        // current render target.
        if (tile.texture && unread && static_cast<int>(i) != _drawing)
        {
            const SDL_Rect box = TileBox(static_cast<int>(i));
            tile.texture.reset();
            tile.drawn = false;
            freed += 4LL * box.w * box.h;
        }
    }
    return freed;
}

void SdlStillLayer::TilesMeeting(const SDL_Rect& box, std::vector<int>& tiles) const
{
    tiles.clear();
    const int x0 = std::max(0, box.x);
    const int y0 = std::max(0, box.y);
    const int x1 = std::min(_width, box.x + box.w);
    const int y1 = std::min(_height, box.y + box.h);
    if (x1 <= x0 || y1 <= y0)
    {
        return;
    }
    // The last covered pixel is x1 - 1, so a box ending exactly at 128 stays in column 0 and one
    // ending at 129 also meets column 1.
    for (int row = y0 / _tileSize; row <= (y1 - 1) / _tileSize; ++row)
    {
        for (int column = x0 / _tileSize; column <= (x1 - 1) / _tileSize; ++column)
        {
            tiles.push_back(row * _columns + column);
        }
    }
}

SDL_Rect SdlStillLayer::TileBox(int tile) const
{
    const int x = (tile % _columns) * _tileSize;
    const int y = (tile / _columns) * _tileSize;
    // Tiles at the right and bottom edges are cut to the output, so their textures hold no pixels
    // outside it.
    return {x, y, std::min(_tileSize, _width - x), std::min(_tileSize, _height - y)};
}

bool SdlStillLayer::Begin(int tile)
{
    Tile& held = _tiles[static_cast<std::size_t>(tile)];
    const SDL_Rect box = TileBox(tile);
    if (!held.texture)
    {
        // A new texture has undefined content. On success Begin leaves this flag alone otherwise,
        // so the caller sets it once the picture is complete.
        held.drawn = false;
        held.texture.reset(SDL_CreateTexture(&_renderer, _format, SDL_TEXTUREACCESS_TARGET, box.w, box.h));
        if (!held.texture)
        {
            End();
            return false;
        }
        // Copying a tile out then replaces what lies beneath, whatever its alpha bytes hold.
        SDL_SetTextureBlendMode(held.texture.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(&_renderer, held.texture.get()) != 0)
    {
        held.drawn = false;
        End();
        return false;
    }
    _drawing = tile;
    // Setting a target resets the viewport, so the offset has to be applied after it.
    Reoffset();
    return true;
}

void SdlStillLayer::Reoffset()
{
    if (_drawing < 0)
    {
        return;
    }
    // SDL's software renderer moves copies, fills and triangles by the viewport and clips to it and the
    // target, so the commands are drawn at their output coordinates.
    const SDL_Rect box = TileBox(_drawing);
    // For the tile at x 128, an output point at x 130 lands on the texture's column 2.
    const SDL_Rect viewport{-box.x, -box.y, _width, _height};
    SDL_RenderSetViewport(&_renderer, &viewport);
}

void SdlStillLayer::End()
{
    if (_drawing >= 0)
    {
        SDL_SetRenderTarget(&_renderer, nullptr);
        _drawing = -1;
    }
}

SDL_Texture* SdlStillLayer::drawingTexture() const
{
    return _drawing >= 0 ? _tiles[static_cast<std::size_t>(_drawing)].texture.get() : nullptr;
}

bool SdlStillLayer::CopyRows(const SDL_Rect& visible, const Uint8* source, int pitch, bool dropAlpha)
{
    if (_drawing < 0)
    {
        return false;
    }
    const SDL_Rect box = TileBox(_drawing);
    SDL_Rect part{};
    if (SDL_IntersectRect(&visible, &box, &part) == SDL_FALSE)
    {
        // Rows that miss this tile are no failure: there is simply nothing to copy.
        return true;
    }
    SDL_Texture* texture = drawingTexture();
    // Skips the rows and the 4-byte pixels of visible that lie before this tile.
    const Uint8* first = source + static_cast<std::ptrdiff_t>(part.y - visible.y) * pitch +
                         static_cast<std::ptrdiff_t>(part.x - visible.x) * 4;
    if (!dropAlpha)
    {
        const SDL_Rect local{part.x - box.x, part.y - box.y, part.w, part.h};
        return SDL_UpdateTexture(texture, &local, first, pitch) == 0;
    }
    // The source stays untouched: each row is masked into _row, which is reused between calls, and
    // uploaded as a one-pixel-high strip.
    _row.resize(static_cast<std::size_t>(part.w));
    for (int y = 0; y < part.h; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(first + static_cast<std::ptrdiff_t>(y) * pitch);
        std::transform(row, row + part.w, _row.begin(), [](Uint32 p) { return p & 0x00FFFFFFu; });
        const SDL_Rect line{part.x - box.x, part.y - box.y + y, part.w, 1};
        if (SDL_UpdateTexture(texture, &line, _row.data(), part.w * 4) != 0)
        {
            return false;
        }
    }
    return true;
}

bool SdlStillLayer::ReadInto(const SDL_Rect& region, Uint8* pixels, int pitch, long long draw)
{
    // Ends any tile drawing first, since the loop below changes the target without touching
    // _drawing. On false, pixels may already hold the parts of earlier tiles.
    End();
    TilesMeeting(region, _meeting);
    bool read = true;
    for (const int index : _meeting)
    {
        Tile& tile = _tiles[static_cast<std::size_t>(index)];
        const SDL_Rect box = TileBox(index);
        SDL_Rect part{};
        SDL_IntersectRect(&region, &box, &part);
        if (!tile.drawn || SDL_SetRenderTarget(&_renderer, tile.texture.get()) != 0)
        {
            read = false;
            break;
        }
        Read(tile, region, draw);
        const SDL_Rect local{part.x - box.x, part.y - box.y, part.w, part.h};
        Uint8* into = pixels + static_cast<std::ptrdiff_t>(part.y - region.y) * pitch +
                      static_cast<std::ptrdiff_t>(part.x - region.x) * 4;
        if (SDL_RenderReadPixels(&_renderer, &local, _format, into, pitch) != 0)
        {
            read = false;
            break;
        }
    }
    // Needed on the failing paths too, or the output would not be the target again.
    SDL_SetRenderTarget(&_renderer, nullptr);
    return read;
}

bool SdlStillLayer::CopyOnto(const SDL_Rect& region, long long draw)
{
    End();
    TilesMeeting(region, _meeting);
    for (const int index : _meeting)
    {
        Tile& tile = _tiles[static_cast<std::size_t>(index)];
        const SDL_Rect box = TileBox(index);
        SDL_Rect part{};
        SDL_IntersectRect(&region, &box, &part);
        if (!tile.drawn)
        {
            // Tiles before this one have already been copied onto the output by now.
            return false;
        }
        Read(tile, region, draw);
        const SDL_Rect local{part.x - box.x, part.y - box.y, part.w, part.h};
        SDL_RenderCopy(&_renderer, tile.texture.get(), &local, &part);
    }
    return true;
}

void SdlStillLayer::Read(Tile& tile, const SDL_Rect& region, long long draw) const
{
    tile.read = draw;
    // A region over most of the output is a fade over the whole screen: it does not tell which tiles play
    // needs next.
    if (4LL * region.w * region.h < 3LL * _width * _height)
    {
        tile.localRead = draw;
    }
}

int SdlStillLayer::heldTiles() const
{
    return static_cast<int>(std::count_if(_tiles.begin(), _tiles.end(),
                                          [](const Tile& tile) { return tile.texture != nullptr; }));
}

} // namespace Platform
