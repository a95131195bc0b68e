#include "platform/sdl/SdlFontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace Platform
{

struct SdlFontFace::Library
{
    // Read through a stream of our own rather than FreeType's mapping of the file: it reads what it asks
    // for, where a mapping keeps every page near one touched resident (about two thirds of a font).
    SDL_RWops* file = nullptr;
    FT_StreamRec stream{};
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library()
    {
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
        if (library != nullptr)
        {
            FT_Done_FreeType(library);
        }
        if (file != nullptr)
        {
            SDL_RWclose(file);
        }
    }

    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count)
    {
        auto* file = static_cast<SDL_RWops*>(stream->descriptor.pointer);
        if (SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) < 0)
        {
            return count == 0 ? 1 : 0; // a failed seek is an error; a failed read reads nothing
        }
        return count == 0 ? 0 : static_cast<unsigned long>(SDL_RWread(file, buffer, 1, count));
    }
};

namespace
{

std::string Reason(FT_Error error)
{
    // Debian's FreeType is built without its error texts.
    char code[32];
    std::snprintf(code, sizeof code, "FreeType error 0x%02X", static_cast<unsigned>(error));
    return code;
}

/** the next character of UTF-8 text from at on, which it moves past; a byte that starts no well-formed
 * sequence reads as U+FFFD and is passed alone */
char32_t NextCharacter(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t character = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
    {
        ++at;
        return lead;
    }
    if ((lead & 0xE0u) == 0xC0u)
    {
        extra = 1;
        character = lead & 0x1Fu;
        lowest = 0x80;
    }
    else if ((lead & 0xF0u) == 0xE0u)
    {
        extra = 2;
        character = lead & 0x0Fu;
        lowest = 0x800;
    }
    else if ((lead & 0xF8u) == 0xF0u)
    {
        extra = 3;
        character = lead & 0x07u;
        lowest = 0x10000;
    }
    else
    {
        ++at;
        return 0xFFFD;
    }
    if (at + static_cast<std::size_t>(extra) >= text.size())
    {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0u) != 0x80u)
        {
            ++at;
            return 0xFFFD;
        }
        character = (character << 6) | (next & 0x3Fu);
    }
    if (character < lowest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
    {
        ++at;
        return 0xFFFD;
    }
    at += static_cast<std::size_t>(extra) + 1;
    return character;
}

/** whole pixels of a 26.6 value, rounded down and up */
int Floor(FT_Pos value)
{
    return static_cast<int>(value >> 6);
}
int Ceil(FT_Pos value)
{
    return static_cast<int>((value + 63) >> 6);
}

} // namespace

std::unique_ptr<SdlFontFace> SdlFontFace::Open(const std::filesystem::path& file, std::string& error)
{
    auto library = std::make_unique<Library>();
    if (const FT_Error failed = FT_Init_FreeType(&library->library); failed != 0)
    {
        library->library = nullptr;
        error = Reason(failed);
        return nullptr;
    }
    library->file = SDL_RWFromFile(file.string().c_str(), "rb");
    const Sint64 size = library->file != nullptr ? SDL_RWsize(library->file) : -1;
    if (size <= 0)
    {
        error = library->file == nullptr ? "cannot be opened" : "is empty";
        return nullptr;
    }
    library->stream.size = static_cast<unsigned long>(size);
    library->stream.descriptor.pointer = library->file;
    library->stream.read = &Library::Read;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &library->stream;
    if (const FT_Error failed = FT_Open_Face(library->library, &args, 0, &library->face); failed != 0)
    {
        library->face = nullptr;
        error = Reason(failed);
        return nullptr;
    }
    if ((library->face->face_flags & FT_FACE_FLAG_SCALABLE) == 0)
    {
        error = "is not a scalable font";
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(std::move(library));
}

SdlFontFace::SdlFontFace(std::unique_ptr<Library> library) : _library(std::move(library)) {}

SdlFontFace::~SdlFontFace() = default;

bool SdlFontFace::SetSize(int pixels)
{
    if (pixels == _size && _size > 0)
    {
        return true;
    }
    _glyphs.clear();
    _size = 0;
    if (pixels < 1 || pixels > 1000 ||
        FT_Set_Pixel_Sizes(_library->face, 0, static_cast<FT_UInt>(pixels)) != 0)
    {
        return false;
    }
    // From the font's own units, rounded up once: FreeType's rounded size metrics give a line a pixel
    // more at many sizes, and the game's screens are laid out to these.
    const FT_Face face = _library->face;
    const FT_Fixed scale = face->size->metrics.y_scale;
    _ascent = Ceil(FT_MulFix(face->ascender, scale));
    _descent = Ceil(FT_MulFix(face->ascender - face->descender, scale)) - _ascent;
    _lineSkip = Ceil(FT_MulFix(face->height, scale));
    _size = pixels;
    return true;
}

const SdlFontFace::Glyph* SdlFontFace::GlyphOf(char32_t character)
{
    if (const auto found = _glyphs.find(character); found != _glyphs.end())
    {
        return &found->second;
    }
    Glyph glyph;
    glyph.index = FT_Get_Char_Index(_library->face, character);
    if (FT_Load_Glyph(_library->face, glyph.index, FT_LOAD_DEFAULT) != 0)
    {
        return nullptr;
    }
    const FT_Glyph_Metrics& metrics = _library->face->glyph->metrics;
    glyph.advance = _library->face->glyph->advance.x;
    glyph.left = Floor(metrics.horiBearingX);
    glyph.right = Ceil(metrics.horiBearingX + metrics.width);
    // A text's characters are few and repeat; the map is only cleared on a size change, so it is capped
    // for a text that runs through many.
    if (_glyphs.size() >= 1024)
    {
        _glyphs.clear();
    }
    return &_glyphs.emplace(character, glyph).first->second;
}

int SdlFontFace::Lay(std::string_view text)
{
    _placed.clear();
    if (_size == 0)
    {
        return 0;
    }
    const bool kerning = FT_HAS_KERNING(_library->face);
    FT_Pos pen = 0;
    int lowest = 0;
    int highest = 0;
    unsigned previous = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const Glyph* glyph = GlyphOf(NextCharacter(text, at));
        if (glyph == nullptr)
        {
            continue;
        }
        if (kerning && previous != 0 && glyph->index != 0)
        {
            FT_Vector delta{};
            if (FT_Get_Kerning(_library->face, previous, glyph->index, FT_KERNING_DEFAULT, &delta) == 0)
            {
                pen += delta.x;
            }
        }
        const int x = Floor(pen + 32);
        _placed.push_back({glyph->index, x});
        lowest = std::min(lowest, x + glyph->left);
        highest = std::max({highest, x + glyph->right, Floor(pen + glyph->advance + 32)});
        pen += glyph->advance;
        previous = glyph->index;
    }
    // A glyph reaching left of the first pen moves the whole line right by as much.
    for (Placed& placed : _placed)
    {
        placed.x -= lowest;
    }
    return highest - lowest;
}

int SdlFontFace::Width(std::string_view text)
{
    return Lay(text);
}

SurfacePtr SdlFontFace::Render(std::string_view text, SDL_Color color)
{
    const int width = Lay(text);
    if (width <= 0 || height() <= 0)
    {
        return nullptr;
    }
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture)
    {
        return nullptr;
    }
    const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    const int stride = picture->pitch / 4;
    std::fill(pixels, pixels + static_cast<std::ptrdiff_t>(stride) * picture->h, rgb);
    FT_GlyphSlot slot = _library->face->glyph;
    for (const Placed& placed : _placed)
    {
        if (FT_Load_Glyph(_library->face, placed.index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
            slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        {
            continue;
        }
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = placed.x + slot->bitmap_left;
        const int top = _ascent - slot->bitmap_top;
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row)
        {
            const int y = top + row;
            if (y < 0 || y >= picture->h)
            {
                continue;
            }
            const unsigned char* coverage = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            Uint32* target = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            for (int column = 0; column < static_cast<int>(bitmap.width); ++column)
            {
                const int x = left + column;
                if (x < 0 || x >= width || coverage[column] == 0)
                {
                    continue;
                }
                // Glyphs that touch (an italic's overhang, a tight kerning pair) keep the stronger ink.
                const Uint32 alpha = (Uint32{coverage[column]} * color.a + 127u) / 255u;
                if (alpha > (target[x] >> 24))
                {
                    target[x] = (alpha << 24) | rgb;
                }
            }
        }
    }
    return picture;
}

} // namespace Platform
