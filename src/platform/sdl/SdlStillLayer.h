#pragma once
// The software renderer's still picture, kept in square tiles of the output that are held only where
// changed regions read it: a tile's picture is drawn when a region first needs it and let go once no
// region read it for a while, so the memory follows what moves, not the size of the window.
//
//   SdlStillLayer layer(renderer);
//   layer.Fit(width, height, format);      // a new size or format lets every tile go
//   layer.TilesMeeting(region, tiles);
//   if (layer.Begin(tile)) { /* draw in the output's coordinates */ layer.End(); }
//   layer.ReadInto(region, pixels, pitch, draw);
//   layer.LetGoUnread(draw);

#include "platform/sdl/SdlHandles.h"

#include <vector>

namespace Platform
{

class SdlStillLayer
{
public:
    /** 128 px: a played frame's regions meet about half of the window's tiles over two seconds at this
        size, while smaller tiles cost more draws of the same commands at their edges */
    static constexpr int kTileSize = 128;
    /** draws after which a tile no region read is let go: two seconds at the 120 frames a second of
        play, longer at 60; a chain a second reads again most of what the last one read */
    static constexpr long long kKeptDraws = 240;
    /** draws after which a tile read only by regions over most of the output (a popup's dimmer fading over
        the whole screen, which reads every tile each frame) is let go: the fade is over by then */
    static constexpr long long kBroadKeptDraws = 30;

    explicit SdlStillLayer(SDL_Renderer& renderer, int tileSize = kTileSize);

    /** the output's size and pixel format; a change lets every tile go */
    void Fit(int width, int height, Uint32 format);
    int width() const { return _width; }
    int height() const { return _height; }
    Uint32 format() const { return _format; }

    /** every tile's picture is out of date (the picture is drawn again from scratch); their memory stays
        for the tiles needed again */
    void Forget();
    /** lets go of the tiles no region read in the last kKeptDraws draws, and of those only a region over
        most of the output read in the last kKeptDraws but none in the last kBroadKeptDraws; gives the bytes
        of pixels let go */
    long long LetGoUnread(long long draw);

    /** the tiles the box meets, row by row */
    void TilesMeeting(const SDL_Rect& box, std::vector<int>& tiles) const;
    /** a tile's part of the output */
    SDL_Rect TileBox(int tile) const;
    /** whether the tile holds its part of the picture */
    bool Holds(int tile) const { return _tiles[static_cast<std::size_t>(tile)].drawn; }
    /** marks the tile's picture complete or not */
    void SetHolds(int tile, bool drawn) { _tiles[static_cast<std::size_t>(tile)].drawn = drawn; }

    /** makes the tile the render target, drawn into in the output's coordinates; false when its texture
        cannot be made or set, and the tile holds nothing then */
    bool Begin(int tile);
    /** the output is the target again */
    void End();
    /** the tile being drawn into, -1 when none */
    int drawing() const { return _drawing; }
    /** the texture of the tile being drawn into; null when none */
    SDL_Texture* drawingTexture() const;
    /** restores the tile's offset after the target was changed and set back to it */
    void Reoffset();

    /** copies rows of opaque pixels (in the layer's format, or ARGB into an XRGB layer when dropAlpha) into
        the tile being drawn, inside visible (output coordinates); source is visible's first pixel */
    bool CopyRows(const SDL_Rect& visible, const Uint8* source, int pitch, bool dropAlpha);
    /** reads the region from tiles that hold it into pixels (the region's first pixel) as plain rows, and
        counts it as read at that draw; false when a tile does not hold its part or cannot be read */
    bool ReadInto(const SDL_Rect& region, Uint8* pixels, int pitch, long long draw);
    /** copies the region from the tiles onto the output through SDL, and counts it as read at that draw */
    bool CopyOnto(const SDL_Rect& region, long long draw);

    /** how many tiles have memory, and how many there are at this size */
    int heldTiles() const;
    int tileCount() const { return static_cast<int>(_tiles.size()); }

private:
    struct Tile
    {
        TexturePtr texture;
        bool drawn = false;      // holds its part of the picture
        long long read = 0;      // the draw a region last read it in
        long long localRead = 0; // the same, by a region smaller than most of the output
    };
    /** notes that a region read the tile in that draw */
    void Read(Tile& tile, const SDL_Rect& region, long long draw) const;

    SDL_Renderer& _renderer;
    int _tileSize;
    int _width = 0;
    int _height = 0;
    int _columns = 0;
    Uint32 _format = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<Tile> _tiles;
    std::vector<Uint32> _row;  // one row on its way in, its top byte cleared
    std::vector<int> _meeting; // reused: the tiles a region meets
    int _drawing = -1;
};

} // namespace Platform
