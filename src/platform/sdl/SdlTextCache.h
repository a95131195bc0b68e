#pragma once
// The text blocks the renderer draws: each text is laid out in its font and size, wrapped to its
// width and rendered once per line, white (tinted when drawn) or in the colour asked for with its
// shadow composed in, so that a software renderer draws a shadowed text as one plain blend instead of
// two tinted copies (SDL's tinted blend is several times slower). A block stays while it is drawn and
// goes a while after it stops being drawn. On a software renderer a line is kept as its pixels, which the
// renderer blends into the window itself; with a GPU, as a texture. Each font is opened once from
// <fontFolder>/<name>.ttf and set to the size a text needs.
//
//   Platform::SdlTextCache texts(*sdlRenderer, data / "fonts");
//   if (const auto* block = texts.Get("DejaVuSans", 40, 300.0f, "Level 1", frame)) { ... }
//   texts.EvictUnused(frame);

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
        // With a GPU a texture, on a software renderer pixels (ARGB8888) instead; null for an empty line.
        // The shadow's pixels make it wider and taller than the text.
        TexturePtr texture;
        SurfacePtr pixels;
        int width = 0; // of the text alone
        int height = 0;
        int shadow = 0; // the shadow composed in, in pixels right and down
    };
    struct Block
    {
        std::vector<Line> lines;
        int lineSkip = 0;
        int fontHeight = 0;
        long long lastUsed = 0;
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
    /** the number of blocks held */
    int count() const { return static_cast<int>(_blocks.size()); }

private:
    TTF_Font* Font(const std::string& name, int size);
    std::vector<std::string> Wrap(TTF_Font& font, const std::string& text, float width) const;
    /** a line rendered in the look's colour, its shadow composed in, into the line's texture or pixels; both
        stay null when it could not be made */
    void RenderLine(TTF_Font& font, const std::string& part, const Look& look, Line& line);

    SDL_Renderer& _renderer;
    bool _software = false; // lines are kept as pixels
    std::filesystem::path _fontFolder;
    struct Face
    {
        FontPtr font;
        int size = 0; // the size it is set to
    };
    std::map<std::string, Face> _fonts;
    std::set<std::pair<std::string, int>> _failed; // fonts and sizes that could not be had, reported once
    std::unordered_map<std::string, Block> _blocks;
};

} // namespace Platform
