#pragma once
// Draws an Engine::DrawList with an SDL renderer (a window's or a software one). World space is
// the output's pixels with y up; SDL's y goes down, so every point is flipped here.
//
//   Platform::SdlRenderer draw(*sdlRenderer, assets / "sprites", data / "fonts");
//   draw.Draw(list);                 // clears, then draws back to front
//   SDL_RenderPresent(sdlRenderer);
//
// Sprites are loaded once from <spriteFolder>/<name>.png and tinted with colour and alpha mod; a
// sprite that has no file is drawn as a plain rectangle of its tint. Texts come from an
// SdlTextCache: tinted when drawn with a GPU; in their colour, shadow composed in, on the software
// renderer, whose tinted blend is slow. Discs (line joins, rounded corners) come from anti-aliased
// circle textures, one per diameter (and per colour on the software renderer).

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRegionMerger.h"
#include "platform/sdl/SdlStillLayer.h"
#include "platform/sdl/SdlTextCache.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform
{

class SdlRenderer
{
public:
    SdlRenderer(SDL_Renderer& renderer, std::filesystem::path spriteFolder, std::filesystem::path fontFolder);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /** clears the output and draws every command, back to front; does not present */
    void Draw(const Engine::DrawList& list);
    /** draws the list again only inside the regions (SDL pixels, y down), leaving the rest of the
        output as it is; the same pixels as a full Draw when the rest was drawn from a list that
        differs from this one only inside them */
    void Draw(const Engine::DrawList& list, const std::vector<SDL_Rect>& regions);
    /** the regions of the output that differ between the picture of before and that of after: the
        boxes of the changed commands, merged into a few rectangles; empty when nothing changed. before is
        the list last drawn or last given as after: what was worked out for it is carried over */
    void ChangedRegions(const Engine::DrawList& before, const Engine::DrawList& after,
                        std::vector<SDL_Rect>& regions);
    /** the box of the output's pixels a command may touch; empty when it draws nothing */
    SDL_Rect Bounds(const Engine::DrawList& list, const Engine::DrawCommand& command);

    /** the SDL renderer it draws with */
    SDL_Renderer& renderer() const { return _renderer; }
    /** how many times the still picture under the moving commands was drawn from scratch */
    long long layerBuilds() const { return _layerBuilds; }
    /** the pixels of the still picture drawn so far, from scratch or where commands joined or left it */
    long long layerPixels() const { return _layerPixels; }
    /** how many commands of the list drawn last the still picture holds; 0 when there is none */
    std::size_t layerCommandCount() const;
    /** the still picture's tiles that have memory now, and how many cover the output */
    int layerTilesHeld() const { return _layer.heldTiles(); }
    int layerTileCount() const { return _layer.tileCount(); }
    /** the number of cached text blocks (they go a while after they were last drawn) */
    int cachedTextCount() const { return _texts.count(); }
    /** the software renderer's copies of sprites at their drawn sizes and tints, and the pixels of those
        smaller than a whole picture (balls, sparks, glows), which have a budget of their own */
    int cachedCopyCount() const { return static_cast<int>(_scaled.size()); }
    long long cachedSmallCopyPixels() const { return _scaledPixels; }
    /** whether a sprite's picture at its own size (the background's) is held; it is let go while the still
        layer holds it and read again when it is drawn */
    bool holdsPicture(const std::string& name) const;

    /** the pixels a software renderer made with SDL_CreateSoftwareRenderer draws into: sprites are then
        blended straight into them, as they are into a software window's */
    void SetOutput(SDL_Surface* surface) { _output = surface; }

    /** the budget of the small copies, in pixels: a board's balls in their tints, a bomb blast's bursts
        and sparks at their sizes. A burst's copies are drawn once each, a new size every frame in the
        burst's own colour: a larger budget held mostly the sizes of bursts gone by, not drawn again */
    static constexpr long long kSmallCopyPixels = 256LL * 1024LL;

    /** the colour around the letterboxed canvas */
    static constexpr Engine::Color kClearColor{0.05f, 0.05f, 0.08f, 1.0f};

private:
    struct TextLayout
    {
        const SdlTextCache::Block* block = nullptr;
        float left = 0.0f;  // of the text's box
        float width = 0.0f; // of the text's box
        float top = 0.0f;   // of the first line
        float step = 0.0f;  // from one line to the next
        float across = 0.5f;
        float shadowOffset = 0.0f;
    };
    /** where the lines of a text go; false when it draws nothing */
    bool LayOut(const Engine::DrawCommand& command, TextLayout& layout);
    void BeginFrame();
    /** which commands a DrawCommands call draws, by whether the still layer holds them */
    enum class Among
    {
        All,
        InLayer,
        OutsideLayer,
    };
    /** every command from first on, or those whose box (in _bounds) meets the region */
    void DrawCommands(const Engine::DrawList& list, const SDL_Rect* region, std::size_t first = 0,
                      Among among = Among::All);
    /** whether the command paints every pixel of the region from an opaque copy already made, so that
        nothing under it shows */
    bool CoversOpaquely(const Engine::DrawCommand& command, const SDL_Rect& region);
    void DrawSprite(const Engine::DrawCommand& command);
    void DrawRectangle(const Engine::DrawCommand& command);
    void DrawRoundedRectangle(const SDL_FRect& rect, float radius, SDL_Color color);
    /** fills the box in the colour as SDL's blended fill does: into the output's pixels by our own loop when
        it can, else by SDL */
    void FillBox(const SDL_Rect& box, SDL_Color color);
    /** the pixels a rectangle covers: each edge rounded to the nearest pixel edge */
    static SDL_Rect PixelRect(const SDL_FRect& rect);
    void DrawQuad(const SDL_FPoint (&corners)[4], SDL_Texture* texture, float fill, SDL_Color color);
    void DrawText(const Engine::DrawCommand& command);
    /** one of a text's lines with that colour and alpha modulation: blended into the output's pixels by our
        own loop when it can, else by SDL */
    void DrawTextLine(const SdlTextCache::Line& line, const SDL_FRect& target, SDL_Color modulation);
    void DrawLine(const Engine::DrawList& list, const Engine::DrawCommand& command);
    /** a see-through line through a layer of its own; false when the renderer cannot draw into one */
    bool DrawTranslucentLine(const Engine::DrawList& list, const Engine::DrawCommand& command, float radius,
                             SDL_Color color);
    /** the bands and round joins of a line in one colour, moved by offset (in SDL pixels) */
    void DrawLineShape(const Engine::DrawList& list, const Engine::DrawCommand& command, float radius,
                       SDL_Color color, SDL_FPoint offset);
    void DrawDisc(SDL_FPoint centre, float radius, SDL_Color color);

    struct SpriteEntry
    {
        TexturePtr texture; // always with a GPU; the software renderer makes it only to draw unscaled
        SurfacePtr pixels;  // software only; a large picture's are let go once a copy is made from them
        bool found = false; // the file was loaded once
        int width = 0;      // the picture's own size, known while its pixels are let go
        int height = 0;
        bool opaque = false; // every pixel: drawn at its own size untinted in alpha, it is copied
        bool bitmap = false; // read from "<name>.bmp": a large one is drawn from its file, never held
        // The draw that last asked for its pixels: unused a while, they are let go.
        long long pixelsUsed = 0;
    };
    /** the sprite of that name, loaded on first use; null when the name is empty */
    SpriteEntry* Sprite(const std::string& name);
    /** the loaded pixels of a found sprite, read again from its file if they were let go */
    SDL_Surface* SpritePixels(SpriteEntry& sprite, const std::string& name);
    /** the texture of a found sprite at its own size and without tint */
    SDL_Texture* SpriteTexture(SpriteEntry& sprite, const std::string& name);
    /** lets a large picture's pixels go: held beside its copies they would double the memory it takes */
    static void ReleaseLargePixels(SpriteEntry& sprite);
    /** the software renderer's copy of a sprite at exactly this size and tint: it blends much faster than it
        scales and modulates */
    SDL_Surface* ScaledSprite(const std::string& name, SpriteEntry& sprite, int width, int height,
                              SDL_Color tint, bool& opaque);
    /** an anti-aliased white disc of that many pixels across, made once */
    SDL_Texture* Disc(int diameter);
    /** the software renderer's disc of that many pixels across in the colour's rgb, made once */
    SDL_Texture* TintedDisc(int diameter, SDL_Color color);
    /** the surface the software renderer draws into now, when sprites can be blended straight into it:
        no render target, a 32-bit RGB format, no viewport or scale; else null */
    SDL_Surface* OutputSurface();
    /** before our own loops draw into the output: flushes SDL's queued commands and gives the renderer's
        clip in clip, or null when it has none */
    const SDL_Rect* FlushForOwnDrawing(SDL_Rect& clip);
    /** draws a scaled copy at its own size: blended into the output's pixels when it can, else by SDL */
    void DrawCopy(SDL_Surface& copy, const SDL_Rect& target, Uint8 alpha, bool opaque);
    /** copies an opaque picture into the still layer's tile being drawn as plain rows, inside the
        renderer's clip; false when no tile is the target or the formats do not allow it */
    bool CopyIntoLayer(const SDL_Surface& copy, const SDL_Rect& target);
    /** copies a region of the still layer into the window, first drawing the tiles it needs that are not
        held when make: row by row as plain memory when the window's pixels are at hand, else through SDL;
        false when a tile is not held and not made, or could not be made or read */
    bool CopyFromLayer(const Engine::DrawList& list, const SDL_Rect& region, bool make);
    /** draws the still picture inside the box of the tile being drawn: the background's colour, then the
        commands in the layer from the last one that covers the box opaquely */
    void DrawLayerBox(const Engine::DrawList& list, const SDL_Rect& box);
    /** the output's size, also while a tile of the still layer is the target */
    void OutputSize(int& width, int& height) const;
    /** a copy as large as a good part of the window (the background at another size) */
    static bool IsLargeCopy(int width, int height)
    {
        return static_cast<long long>(width) * height > kLargestKept;
    }
    static constexpr long long kLargestKept = 512LL * 512LL;
    /** draws a large bitmap at its own size (the background) from its file, only the part the clip and the
        output show: held as a whole-window texture it would take 8 MB at 1080x1920 for what is mostly
        drawn once into the still layer; false when the file cannot be read */
    bool DrawFromFile(SpriteEntry& sprite, const std::string& name, const SDL_Rect& target, Uint8 alpha);
    void EvictUnused();
    /** keeps the picture of the commands that stood still a while and that nothing outside it drawn
        before them overlaps; draws it again where commands left or joined it; true when it holds the
        commands marked inLayer in _still */
    bool UpdateLayer(const Engine::DrawList& list);
    /** forgets the layer's picture: the next one is drawn from scratch */
    void DropLayer();
    /** keeps in _layerJoins the joins that can be drawn over the layer; the others' boxes go to the repairs
     */
    void SortOutJoins();
    /** carries each command's stillness from the list before to the one after, by the matching
        MatchCommands made; notes where the layer loses a command that changed or went */
    void FollowCommands(const Engine::DrawList& before, const Engine::DrawList& after);
    /** fills _changedBefore and _changedNow with the commands that differ between the two lists; before's
        fingerprints are in _fingerprintsBefore already when beforeFingerprinted */
    void MatchCommands(const Engine::DrawList& before, const Engine::DrawList& after,
                       bool beforeFingerprinted);
    struct Stillness;
    /** a command's stillness once it changed or was in the way of one outside the layer; notes where the
        layer loses it */
    Stillness Changed(const Stillness& was);

    /** a clipped command's rectangle in the output's pixels (y down), edges rounded to the nearest pixel */
    SDL_Rect ClipOf(const Engine::DrawCommand& command) const;

    SDL_FPoint ToSdl(Engine::Vector2 world) const { return {world.x, _outputHeight - world.y}; }
    static SDL_Color ToSdl(Engine::Color color);

    SDL_Renderer& _renderer;
    std::filesystem::path _spriteFolder;
    std::map<int, TexturePtr> _discs;
    std::map<std::pair<int, Uint32>, TexturePtr> _tintedDiscs; // diameter, rgb
    struct ScaledCopy
    {
        // The pixels' own memory, not zeroed first: the scaling fills it all.
        std::unique_ptr<Uint32[]> memory;
        SurfacePtr pixels; // read by our own blend; a texture only while SDL draws it into another target
        long long lastUsed = 0;
        bool opaque = false; // every pixel's alpha is full
    };
    bool _software = false; // set once: the renderer draws on the CPU
    std::map<std::tuple<std::string, int, int, Uint32>, ScaledCopy> _scaled; // name, size, tint
    std::unordered_map<std::string, SpriteEntry> _sprites; // not found: drawn as a rectangle (looked up once)
    SdlTextCache _texts;
    std::vector<SDL_Vertex> _vertices;     // reused by the line
    std::vector<Uint32> _textRow;          // reused: a row of a text's line read back from its palette
    std::unique_ptr<Uint32[]> _partPixels; // a part of a bitmap drawn from its file, kept for the next one
    std::size_t _partCapacity = 0;
    TexturePtr _lineLayer; // a see-through line is drawn here first; as large as the line drawn last needs
    int _lineLayerWidth = 0;
    int _lineLayerHeight = 0;
    long long _lineLayerDrawn = 0; // the draw that last used it
    // Draws without a see-through line after which its layer goes: between two chains.
    static constexpr long long kLineLayerDraws = 60;
    std::vector<int> _indices;
    std::vector<std::size_t> _changedBefore; // reused by ChangedRegions: the commands that differ, by index
    std::vector<std::size_t> _changedNow;
    // Of each command of the list ChangedRegions was last given as after, or of the list drawn in regions:
    // carried to the next frame for the commands that stay the same.
    std::vector<SDL_Rect> _bounds;
    std::vector<SDL_Rect> _boundsBefore; // reused: those of the list before, while ChangedRegions runs
    long long _boundsDraw = -1; // the draw the boxes were made in or for; any other draw makes them stale
    float _boundsHeight = 0.0f; // the output's height they were made at
    std::vector<std::uint64_t> _fingerprintsBefore; // reused while the lists' commands are matched up
    std::vector<std::uint64_t> _fingerprintsNow;
    bool _fingerprintsKnown = false; // _fingerprintsNow are those of the list whose boxes _bounds holds
    SdlRegionMerger _merger;         // boxes into regions, its buffers reused
    // Software only: the picture of the commands that stay the same frame after frame (the background,
    // panels, cells, balls at rest), each held only where no command outside it drawn before overlaps it;
    // a region is copied from it, and only the commands outside it that meet the region are drawn over.
    static constexpr int kSteadyFrames = 24;
    // How long a change is remembered: a command that stood still longer starts again with the shortest wait.
    static constexpr int kRememberedDraws = 1200;
    struct Stillness
    {
        int stillDraws = kRememberedDraws + 1; // drawn frames since the command last changed; unknown: long
        int wait = kSteadyFrames;              // drawn frames it must stand still before it joins the layer
        bool inLayer = false;                  // the layer holds its pixels
        SDL_Rect box{};                        // where, while inLayer
    };
    std::vector<Stillness> _still;       // of each command of the last list ChangedRegions was given
    std::vector<Stillness> _stillNext;   // reused while they are carried to the next list
    bool _stillKnown = false;            // ChangedRegions ran for the list drawn next
    long long _stillDrawn = 0;           // the draw that last went by _still: any other draw makes it stale
    std::vector<SDL_Rect> _layerRepairs; // parts of the layer to draw again: commands left or joined it
    std::vector<std::size_t>
        _layerJoins; // commands that joined the layer this frame, drawn over it if they can
    static constexpr std::size_t kNoJoin = static_cast<std::size_t>(-1);
    std::vector<SDL_Rect> _outsideBoxes; // reused: boxes of the commands outside the layer
    // Held in tiles, each only while regions read it; a tile not held is drawn when one needs it.
    SdlStillLayer _layer;
    std::vector<int> _layerTiles; // reused: the tiles a box meets
    struct Part
    {
        SDL_Rect region;
        bool make = true; // the tiles it needs are made if not held
    };
    std::vector<Part> _parts; // reused: the regions drawn, those over most of the output cut at the tiles
    bool _layerDrawn = false; // the tiles held hold the commands marked inLayer
    long long _layerBuilds = 0;
    long long _layerPixels = 0;
    long long _scaledPixels = 0;    // of the small copies
    long long _largeCopyPixels = 0; // of the copies as large as much of the window
    long long _freedBytes = 0;      // of the tiles and pictures let go since the heap was last trimmed
    // Bytes let go after which the heap is trimmed (a few tens of microseconds): four tiles of 128 px; and
    // the draws after which it is trimmed anyway, for what the caches let go a little at a time.
    static constexpr long long kTrimmedBytes = 256LL * 1024LL;
    static constexpr long long kTrimDraws = 60;
    SDL_Surface* _output = nullptr; // the software renderer's own surface, when it was given
    float _outputHeight = 0.0f;
    long long _drawCount = 0;
};

} // namespace Platform
