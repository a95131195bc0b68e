/*
 * Opens real font files with SdlFontFace and checks that measuring and rendering agree. The usual
 * path is Open, then SetSize, then Width or Render; before a size is accepted, the face measures 0
 * and renders nothing. Rendered pictures are inspected pixel by pixel for colour and coverage, and
 * malformed UTF-8 is compared with text that already holds replacement characters. Files that
 * cannot be used must give a null face and a reason.
 */
#include "platform/sdl/SdlFontFace.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using Platform::SdlFontFace;

const std::filesystem::path kFonts = std::filesystem::path(LINKFALL_DATA_DIR) / "fonts";

// Returns null when the file cannot be opened. It uses EXPECT because ASSERT needs a function
// returning void, so callers must assert the pointer themselves before using it.
std::unique_ptr<SdlFontFace> OpenAt(const std::string& name, int pixels)
{
    std::string error;
    auto face = SdlFontFace::Open(kFonts / (name + ".ttf"), error);
    EXPECT_TRUE(face) << error;
    if (face)
    {
        EXPECT_TRUE(face->SetSize(pixels));
    }
    return face;
}

// The pitch is in bytes and may include padding, so it is divided by 4 to step in whole pixels.
// This holds for 32-bit pictures only.
Uint32 PixelAt(const SDL_Surface& picture, int x, int y)
{
    return static_cast<const Uint32*>(picture.pixels)[y * (picture.pitch / 4) + x];
}

} // namespace

TEST(SdlFontFaceTest, AFileThatIsNoFontIsRefusedWithItsReason)
{
    Support::TempFolder folder;
    const std::filesystem::path notAFont = folder.path() / "Broken.ttf";
    std::ofstream(notAFont) << "not a font at all";
    const std::filesystem::path empty = folder.path() / "Empty.ttf";
    std::ofstream(empty) << "";
    const struct
    {
        std::filesystem::path file;
        const char* reason; // a part of it
    } cases[] = {{folder.path() / "Missing.ttf", "cannot be opened"},
                 {empty, "is empty"},
                 {notAFont, "FreeType error"}};
    // Only a fragment of the reason is compared, which leaves the rest of the wording free to
    // change.
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(SdlFontFace::Open(c.file, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SdlFontFaceTest, TheMeasuredWidthIsTheRenderedPictureWidth)
{
    // Captions of the game, a glyph reaching left of its pen ("j"), letters outside ASCII, spaces at the ends
    // (a wrapped line's measure counts them).
    const struct
    {
        const char* font;
        int pixels;
        const char* text;
    } cases[] = {{"DejaVuSans-Bold", 110, "7"}, {"DejaVuSans-Bold", 52, "/60"},
                 {"DejaVuSans", 30, "Символы"}, {"DejaVuSans", 24, "jeu très difficile"},
                 {"DejaVuSans", 9, "j"},        {"DejaVuSans-Bold", 40, " Level complete! "},
                 {"DejaVuSans", 300, "AVAWAY"}, {"DejaVuSans", 13, "Größe, ñandú, ação"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.font << " " << c.pixels << " \"" << c.text << "\"");
        const auto face = OpenAt(c.font, c.pixels);
        ASSERT_TRUE(face);
        const Platform::SurfacePtr picture = face->Render(c.text, SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(picture);
        // Layout that relies on Width would misplace or cut text if Render made a picture of
        // another size.
        EXPECT_EQ(face->Width(c.text), picture->w);
        EXPECT_EQ(face->height(), picture->h);
        EXPECT_GE(face->lineSkip(), face->height() - 1);
        EXPECT_GT(face->height(), c.pixels);
    }
}

TEST(SdlFontFaceTest, ARenderedLineIsTheColourAtItsCoverage)
{
    const auto face = OpenAt("DejaVuSans-Bold", 40);
    ASSERT_TRUE(face);
    const struct
    {
        SDL_Color color;
        // Full coverage must give the colour's own alpha: 255 for the first case and 128 for the
        // second. Bold at 40 pixels has strokes thick enough to contain such a pixel.
        Uint32 strongest; // the alpha of a pixel fully inside a stroke
    } cases[] = {{{255, 200, 40, 255}, 255}, {{10, 20, 30, 128}, 128}};
    for (const auto& c : cases)
    {
        const Platform::SurfacePtr picture = face->Render("Hi", c.color);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->format->format, SDL_PIXELFORMAT_ARGB8888);
        const Uint32 rgb = (Uint32{c.color.r} << 16) | (Uint32{c.color.g} << 8) | c.color.b;
        Uint32 strongest = 0;
        bool clearCorner = false;
        for (int y = 0; y < picture->h; ++y)
        {
            for (int x = 0; x < picture->w; ++x)
            {
                const Uint32 pixel = PixelAt(*picture, x, y);
                // The colour is not multiplied by the alpha: fully clear pixels carry it too,
                // 0x0A141E in the second case. Asserting stops at the first wrong pixel instead of
                // reporting thousands.
                ASSERT_EQ(pixel & 0xFFFFFFu, rgb) << x << "," << y;
                strongest = std::max(strongest, pixel >> 24);
            }
        }
        clearCorner = (PixelAt(*picture, 0, 0) >> 24) == 0;
        EXPECT_EQ(strongest, c.strongest);
        EXPECT_TRUE(clearCorner);
    }
}

TEST(SdlFontFaceTest, BrokenUtf8ReadsAsReplacementCharacters)
{
    const auto face = OpenAt("DejaVuSans", 30);
    ASSERT_TRUE(face);
    // EF BF BD is U+FFFD in UTF-8. The literal is split before the "b" because b is a hex digit
    // and would otherwise be taken into the \xBD escape.
    const std::string replaced = "a\xEF\xBF\xBD"
                                 "b";
    // A stray byte, a cut sequence, an overlong slash, a surrogate half, a value past U+10FFFF.
    for (const std::string text : {"a\xFF"
                                   "b",
                                   "a\xD0"
                                   "b",
                                   "a\xC0\xAF"
                                   "b",
                                   "a\xED\xA0\x80"
                                   "b",
                                   "a\xF4\x90\x80\x80"
                                   "b"})
    {
        const int once = face->Width(replaced);
        // A bad sequence may become several replacement characters, so one is the lower bound
        // here. The single stray byte checked after the loop must give exactly one.
        EXPECT_GE(face->Width(text), once) << text;
        EXPECT_TRUE(face->Render(text, SDL_Color{255, 255, 255, 255})) << text;
    }
    EXPECT_EQ(face->Width("a\xFF"
                          "b"),
              face->Width(replaced));
    // A sequence cut at the very end reads nothing past the text.
    EXPECT_EQ(face->Width(std::string("a\xE2\x82", 3)), face->Width("a\xEF\xBF\xBD\xEF\xBF\xBD"));
}

TEST(SdlFontFaceTest, AFaceOnlyMeasuresAtASizeItCouldBeSetTo)
{
    std::string error;
    const auto face = SdlFontFace::Open(kFonts / "DejaVuSans.ttf", error);
    ASSERT_TRUE(face) << error;
    EXPECT_EQ(face->Width("unset"), 0);
    EXPECT_EQ(face->Render("unset", SDL_Color{255, 255, 255, 255}), nullptr);
    // Zero, a negative size and one that is too large are refused alike, and the face stays
    // without a size.
    for (const int refused : {0, -3, 1001})
    {
        EXPECT_FALSE(face->SetSize(refused)) << refused;
        EXPECT_EQ(face->size(), 0);
        EXPECT_EQ(face->Width("unset"), 0);
    }
    ASSERT_TRUE(face->SetSize(20));
    const int small = face->Width("Moves");
    ASSERT_TRUE(face->SetSize(80));
    // Four times the size should be about four times as wide; asking for more than three leaves
    // room for rounding of the glyph widths.
    EXPECT_GT(face->Width("Moves"), 3 * small);
    ASSERT_TRUE(face->SetSize(20));
    EXPECT_EQ(face->Width("Moves"), small); // the glyphs measured at 80 are not kept for 20
    EXPECT_EQ(face->Width(""), 0);
    EXPECT_EQ(face->Render("", SDL_Color{255, 255, 255, 255}), nullptr);
}
