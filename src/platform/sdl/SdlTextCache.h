#pragma once
// The text blocks the renderer draws: each text is laid out in its font and size, wrapped to its
// width and rendered once per line, white (tinted when drawn) or in the colour asked for with its
// shadow composed in, so that a software renderer draws a shadowed text as one plain blend instead of
// two tinted copies (SDL's tinted blend is several times slower). A block stays while it is drawn and
// goes a while after it stops being drawn, or sooner when the blocks held pass a budget (a text whose size
// is animated makes a block at every size it passes). On a software renderer a line is kept as its pixels,
// which the renderer blends into the window itself; with a GPU, as a texture. Each font is opened once from
// <fontFolder>/<name>.ttf and set to the size a text needs.
//
//   Platform::SdlTextCache texts(*sdlRenderer, data / "fonts");
//   if (const auto* block = texts.Get("DejaVuSans", 40, 300.0f, "Level 1", frame)) { ... }
//   texts.EvictUnused(frame);

#include "platform/sdl/SdlFontFace.h"
#include "platform/sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform
{

class SdlTextCache
{
public:
    /** a block not drawn for this many frames is freed */
    static constexpr long long kLifetime = 240;
    /** the bytes of lines held, beyond which the least recently drawn blocks go first (never one drawn in
        this frame or the one before): the board's captions and counters and an open popup's texts fit
        twice over */
    static constexpr long long kBudgetBytes = 512LL * 1024LL;

    /** a text's shadow: black at this share of the text's alpha, moved right and down */
    static constexpr float kShadowAlpha = 0.45f;

    /** how a block's lines are coloured: rgb (alpha is not used), and the shadow's offset in whole
        pixels, 0 for none */
    struct Look
    {
        SDL_Color color{255, 255, 255, 255};
        int shadow = 0;
    };

    struct Line
    {
        // With a GPU a texture. On a software renderer the pixels (ARGB8888) as indices into a palette of
        // their distinct values, a byte each when there are at most 256 (a plain text: one colour at each
        // alpha), else two (a shadowed one), or the pixels themselves in the palette when that is smaller:
        // a quarter or half of their bytes, read back exactly. Nothing for an empty line. The shadow's
        // pixels make it wider and taller than the text.
        TexturePtr texture;
        std::vector<Uint32> palette;
        std::vector<Uint8> narrow;
        std::vector<Uint16> wide;
        int width = 0; // of the text alone
        int height = 0;
        int shadow = 0; // the shadow composed in, in pixels right and down

        /** whether it has pixels or a texture to draw */
        bool drawable() const { return texture != nullptr || !palette.empty(); }
        /** the size of its pixels, the shadow's included */
        int pixelWidth() const { return width + shadow; }
        int pixelHeight() const { return height + shadow; }
        /** the count pixels of row y from x on, in ARGB8888; inside the pixels only */
        void Row(int y, int x, int count, Uint32* out) const;
        /** all its pixels as a surface of their own (ARGB8888); null with a GPU or for an empty line */
        SurfacePtr Pixels() const;
        /** the bytes its pixels take */
        long long bytes() const;
    };
    struct Block
    {
        std::vector<Line> lines;
        int lineSkip = 0;
        int fontHeight = 0;
        long long lastUsed = 0;
        long long bytes = 0; // of its lines' pixels or textures
        // Kept under the key without a width when no line was broken: then it serves every width from
        // this one on (a text scaled by a tween asks for a new width each frame).
        int fitsFrom = 0;
    };

    SdlTextCache(SDL_Renderer& renderer, std::filesystem::path fontFolder);

    /** the block of a text in that look, made on first use and marked used in this frame; a wrap width under
     * one pixel does not wrap; null (and one error line per font and size) when the font cannot be opened */
    const Block* Get(const std::string& font, int size, float wrapWidth, const std::string& text,
                     long long frame, const Look& look);
    /** the block of a text in white, without shadow (tinted when drawn) */
    const Block* Get(const std::string& font, int size, float wrapWidth, const std::string& text,
                     long long frame);
    /** frees the blocks not used for kLifetime frames; looks only every 60 frames */
    void EvictUnused(long long frame);
    /** keeps a picture (ARGB8888, the line's size with its shadow) as the line's palette and indices, or as
        its pixels in the palette when those take fewer bytes */
    static void KeepIndexed(const SDL_Surface& picture, Line& line);
    /** the number of blocks held */
    int count() const { return static_cast<int>(_blocks.size()); }
    /** the bytes their lines hold */
    long long bytes() const { return _bytes; }
    /** whether the block Get would give is held (it is not marked used) */
    bool holds(const std::string& font, int size, float wrapWidth, const std::string& text, const Look& look);
    bool holds(const std::string& font, int size, float wrapWidth, const std::string& text)
    {
        return holds(font, size, wrapWidth, text, Look{});
    }

private:
    /** the whole pixels a text is wrapped to: 0 for none */
    static int WrapOf(float wrapWidth);
    static std::string Key(const std::string& font, int size, int wrap, const std::string& text,
                           const Look& look);
    /** the block held for the text at that wrap, or the one made without a width that serves it too */
    Block* Find(const std::string& font, int size, int wrap, const std::string& text, const Look& look);
    SdlFontFace* Font(const std::string& name, int size);
    /** the text's lines at that width (0: only at new lines); fitsFrom gets the narrowest width that would
        break none of them (0: any), -1 when some line was broken */
    std::vector<std::string> Wrap(SdlFontFace& font, const std::string& text, float width,
                                  int& fitsFrom) const;
    /** frees least recently used blocks, none used in this frame or the one before, until the lines fit the
        budget */
    void KeepWithinBudget(long long frame);
    /** a line rendered in the look's colour, its shadow composed in, into the line's texture or pixels; both
        stay null when it could not be made */
    void RenderLine(SdlFontFace& font, const std::string& part, const Look& look, Line& line);

    SDL_Renderer& _renderer;
    bool _software = false; // lines are kept as pixels
    std::filesystem::path _fontFolder;
    std::map<std::string, std::unique_ptr<SdlFontFace>> _fonts;
    std::set<std::pair<std::string, int>> _failed; // fonts and sizes that could not be had, reported once
    std::unordered_map<std::string, Block> _blocks;
    long long _bytes = 0;
};

} // namespace Platform
