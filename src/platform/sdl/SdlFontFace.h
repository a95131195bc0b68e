#pragma once
// One font file opened with FreeType, set to a size in pixels, that measures a line of UTF-8 text and renders
// it as an ARGB8888 picture in one colour with the glyphs' coverage as alpha. The game's texts are in
// European languages, left to right, so glyphs are placed one after the other with the font's kerning; no
// shaping library is loaded for them. Width() is exactly the width Render() gives the picture, glyphs
// reaching out of their advance included.
//
//   std::string error;
//   auto face = Platform::SdlFontFace::Open(fonts / "DejaVuSans.ttf", error);
//   if (face && face->SetSize(40)) { Platform::SurfacePtr line = face->Render("Level 1", {255, 255, 255,
//   255}); }

#include "platform/sdl/SdlHandles.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform
{

class SdlFontFace
{
public:
    /** the face of the font file; null, and the reason in error, when it cannot be read */
    static std::unique_ptr<SdlFontFace> Open(const std::filesystem::path& file, std::string& error);
    struct Library; // FreeType's handles, only Open makes them
    explicit SdlFontFace(std::unique_ptr<Library> library);
    ~SdlFontFace();
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    /** sets the em to that many pixels (1 to 1000); false, and the face unset, when it cannot be */
    bool SetSize(int pixels);
    /** the size it is set to, 0 for none */
    int size() const { return _size; }
    /** from the highest ascent to the lowest descent of the font at its size: the height of a rendered line
     */
    int height() const { return _ascent + _descent; }
    /** the distance from one line's top to the next one's */
    int lineSkip() const { return _lineSkip; }

    /** the width of the text's picture; 0 for an empty text or an unset face */
    int Width(std::string_view text);
    /** the text in that colour, alpha scaled by each pixel's coverage, transparent pixels in the colour at
        alpha 0; null for an empty text, an unset face or when no picture can be made */
    SurfacePtr Render(std::string_view text, SDL_Color color);

private:
    struct Glyph
    {
        unsigned index = 0;
        long advance = 0; // 26.6
        int left = 0;     // the ink's columns relative to the pen, whole pixels
        int right = 0;
    };
    /** a glyph placed on the line: its index and where its pen stands, in pixels from the picture's left */
    struct Placed
    {
        unsigned index = 0;
        int x = 0;
    };

    /** the glyph of a character at the current size, measured once */
    const Glyph* GlyphOf(char32_t character);
    /** places the text's glyphs into _placed and gives the picture's width */
    int Lay(std::string_view text);

    std::unique_ptr<Library> _library;
    int _size = 0;
    int _ascent = 0;
    int _descent = 0;
    int _lineSkip = 0;
    std::unordered_map<char32_t, Glyph> _glyphs; // at the current size
    std::vector<Placed> _placed;                 // reused by every line
};

} // namespace Platform
