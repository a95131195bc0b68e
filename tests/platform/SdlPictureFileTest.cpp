/*
 * Writes small pictures to a temporary folder, reads them back through SdlPictureFile and draws
 * them with SdlSoftwareTarget. The fixture makes the files in several ways: SDL's own BMP writer,
 * the software target's PNG writer and a byte-by-byte ARGB bitmap whose row order can be chosen.
 * Tests then compare pixels to find out which file was read, whether a picture counts as opaque,
 * and whether rows and columns land where they belong. Damaged and missing files must give no
 * pixels, and drawing has to carry on without them.
 */
#include "platform/sdl/SdlPictureFile.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/DrawBox.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace
{

using Engine::Color;
using Engine::DrawCommand;
using Engine::DrawList;
using Platform::SdlPictureFile;
using Platform::SurfacePtr;

// Opaque colours as ARGB8888 values, with alpha in the top byte and blue in the lowest.
constexpr Uint32 kRed = 0xFFFF0000u;
constexpr Uint32 kBlue = 0xFF0000FFu;

class SdlPictureFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(app.ok()) << app.error(); }

    // The colour goes to SDL_FillRect unconverted, which is right only because the surface has the
    // same ARGB8888 layout.
    static SurfacePtr Filled(int w, int h, Uint32 argb)
    {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(surface.get(), nullptr, argb);
        return surface;
    }

    // A failing ASSERT leaves only this helper, not the test that called it; the test goes on and
    // is still marked as failed.
    void WriteBmp(const std::string& name, Uint32 argb) const
    {
        const SurfacePtr surface = Filled(8, 8, argb);
        ASSERT_EQ(SDL_SaveBMP(surface.get(), (folder.path() / (name + ".bmp")).string().c_str()), 0)
            << SDL_GetError();
    }

    void WritePng(const std::string& name, Color color) const
    {
        // The second folder is where other tests pass the fonts. This list holds a single box and
        // no text, so the temporary folder serves for both.
        Platform::SdlSoftwareTarget painter(folder.path(), folder.path());
        DrawList art;
        art.Add(Box(0, 0, 8, 8, color, &none));
        std::string error;
        ASSERT_TRUE(painter.WritePng(art, 8, 8, folder.path() / (name + ".png"), error)) << error;
    }

    /** a bitmap of 32-bit ARGB pixels as the sprite tool writes it (rows top to bottom), or with its rows
     *  bottom to top as other programs write them */
    std::filesystem::path WriteArgbBitmap(const std::string& name, int w, int h, bool topDown,
                                          const std::function<Uint32(int x, int y)>& pixel) const
    {
        std::string bytes;
        // Appends the lowest count bytes of v, lowest byte first as the BMP format wants: put(122,
        // 4) writes 7A 00 00 00.
        const auto put = [&bytes](Uint32 v, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
            }
        };
        // Pixels of 32 bits fill whole groups of four bytes, so the rows need no padding. An 8 x 8
        // picture takes 256 bytes.
        const Uint32 pixelBytes = static_cast<Uint32>(w * h * 4);
        bytes += "BM";
        // The file size, then the offset of the pixels: 14 bytes of file header and 108 of picture
        // header make 122. An 8 x 8 file is 378 bytes long.
        put(122 + pixelBytes, 4);
        put(0, 4);
        put(122, 4);
        put(108, 4);
        put(static_cast<Uint32>(w), 4);
        // A negative height marks rows stored top to bottom. The cast keeps its two's complement
        // bits, so -8 is written as 0xFFFFFFF8.
        put(static_cast<Uint32>(topDown ? -h : h), 4);
        put(1, 2);
        put(32, 2);
        // Compression 3 says that the channels are described by bit masks, which follow below in
        // the order red, green, blue, alpha.
        put(3, 4);
        put(pixelBytes, 4);
        put(2835, 4);
        put(2835, 4);
        put(0, 4);
        put(0, 4);
        for (const Uint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x57696E20u})
        {
            put(mask, 4);
        }
        // 74 bytes are written so far; zeros fill the rest of the header so that the pixels start
        // exactly at the offset given above.
        bytes.resize(122, '\0');
        for (int row = 0; row < h; ++row)
        {
            // The callback gets y counted from the top in both orders. With h = 8 and rows stored
            // bottom to top, the first row written is y = 7.
            const int y = topDown ? row : h - 1 - row;
            for (int x = 0; x < w; ++x)
            {
                put(pixel(x, y), 4);
            }
        }
        return folder.Write(name + ".bmp", bytes);
    }

    static DrawCommand Box(float x, float y, float w, float h, Color color, const std::string* sprite)
    {
        return Support::DrawBox(x, y, w, h, color, sprite);
    }

    // Gives the first pixel as ARGB whatever format the file was loaded in. It copies just the
    // bytes one pixel has, and SDL_GetRGBA reports alpha 255 for a format without alpha, so 24-bit
    // red still equals kRed.
    static Uint32 FirstPixel(const SDL_Surface& surface)
    {
        Uint32 pixel = 0;
        SDL_memcpy(&pixel, surface.pixels, surface.format->BytesPerPixel);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        Uint8 a = 0;
        SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
        return (Uint32{a} << 24) | (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }

    // Declared first so that it is constructed before the other members and destroyed after them.
    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Support::TempFolder folder;
    const std::string none;
};

} // namespace

TEST_F(SdlPictureFileTest, AnUncompressedPictureIsReadBeforeAPngOfTheSameName)
{
    WriteBmp("both", kRed);
    WritePng("both", Color::Rgb(0, 0, 255));
    WritePng("png_only", Color::Rgb(0, 0, 255));
    WriteBmp("bmp_only", kRed);
    struct Case
    {
        const char* name;
        const char* file;
        std::optional<Uint32> colour; // none: nothing could be read
    };
    // The two files named "both" differ in colour, so the pixel shows which one was read. When
    // neither file exists, the path still comes back, naming the PNG.
    for (const Case& c :
         {Case{"both", "both.bmp", kRed}, Case{"png_only", "png_only.png", kBlue},
          Case{"bmp_only", "bmp_only.bmp", kRed}, Case{"missing", "missing.png", std::nullopt}})
    {
        SCOPED_TRACE(c.name);
        std::filesystem::path path;
        const SurfacePtr pixels = SdlPictureFile::Load(folder.path(), c.name, path);
        EXPECT_EQ(path, folder.path() / c.file);
        ASSERT_EQ(pixels != nullptr, c.colour.has_value());
        if (pixels)
        {
            EXPECT_EQ(FirstPixel(*pixels), *c.colour);
        }
    }
}

TEST_F(SdlPictureFileTest, APictureIsOpaqueOnlyWhenEveryPixelIs)
{
    const SurfacePtr opaque = Filled(5, 3, kRed);
    EXPECT_TRUE(SdlPictureFile::IsOpaque(*opaque));

    const SurfacePtr oneSeeThrough = Filled(5, 3, kRed);
    // The last pixel gets alpha 0xFE, a single step below opaque, so a scan that stops a row or
    // column early, or rounds, would miss it.
    const SDL_Rect lastPixel{4, 2, 1, 1};
    SDL_FillRect(oneSeeThrough.get(), &lastPixel, 0xFEFF0000u);
    EXPECT_FALSE(SdlPictureFile::IsOpaque(*oneSeeThrough));

    const SurfacePtr withoutAlpha(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_TRUE(SdlPictureFile::IsOpaque(*withoutAlpha));
}

TEST_F(SdlPictureFileTest, AnOpaquePictureAtItsOwnSizeIsCopiedInFullAlphaAndBlendedOtherwise)
{
    // A blue picture over red, at its own size: in full alpha it replaces what is under it; half see-through
    // it still lets the red show.
    WriteBmp("cover", kBlue);
    const std::string cover = "cover";
    Platform::SdlSoftwareTarget target(folder.path(), std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    struct Case
    {
        float alpha;
        Color expected;
    };
    // At half alpha, blue 255 over red 255 gives about 128 of blue and leaves about 127 of red.
    // Both cases use the same target, so a plain copy chosen for full alpha must not carry over to
    // the second.
    for (const Case& c : {Case{1.0f, Color::Rgb(0, 0, 255)}, Case{0.5f, Color::Rgb(128, 0, 127)}})
    {
        SCOPED_TRACE(c.alpha);
        DrawList list;
        list.Add(Box(0, 0, 8, 8, Color::Rgb(255, 0, 0), &none));
        list.Add(Box(0, 0, 8, 8, Color::White().WithAlpha(c.alpha), &cover));
        std::string error;
        ASSERT_TRUE(target.Draw(list, 8, 8, error)) << error;
        const Color shown = target.PixelAt(4, 4);
        // Three steps of 255 allow for rounding in the conversion of the alpha and in the blend.
        EXPECT_NEAR(shown.r, c.expected.r, 3.0f / 255.0f);
        EXPECT_NEAR(shown.b, c.expected.b, 3.0f / 255.0f);
    }
}

TEST_F(SdlPictureFileTest, ABitmapIsDrawnTheRightWayUpAtItsOwnSizeAndScaledWhateverOrderItsRowsAreIn)
{
    // Red above blue, 8 x 8; drawn into an 8 x 8 picture as it is and into 16 x 16 scaled up.
    const auto split = [](int, int y) { return y < 4 ? kRed : kBlue; };
    struct Case
    {
        const char* name;
        std::function<void()> write;
    };
    // The files are written by the lambdas only when their case runs. They cover both row orders,
    // a file saved by SDL and one without alpha.
    const Case cases[] = {
        {"top_down", [&] { WriteArgbBitmap("top_down", 8, 8, true, split); }},
        {"bottom_up", [&] { WriteArgbBitmap("bottom_up", 8, 8, false, split); }},
        {"saved_by_sdl",
         [&]
         {
             const SurfacePtr surface = Filled(8, 8, kBlue);
             const SDL_Rect top{0, 0, 8, 4};
             SDL_FillRect(surface.get(), &top, kRed);
             SDL_SaveBMP(surface.get(), (folder.path() / "saved_by_sdl.bmp").string().c_str());
         }},
        {"rgb24",
         [&]
         {
             SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24));
             // An RGB24 surface does not use the ARGB layout of kRed and kBlue, so its colours are
             // mapped through its own format.
             SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
             const SDL_Rect top{0, 0, 8, 4};
             SDL_FillRect(surface.get(), &top, SDL_MapRGB(surface->format, 255, 0, 0));
             SDL_SaveBMP(surface.get(), (folder.path() / "rgb24.bmp").string().c_str());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.write();
        const std::string name = c.name;
        for (const int size : {8, 16})
        {
            SCOPED_TRACE(size);
            // Capturing starts before the target exists, so a complaint while the picture is
            // loaded or drawn is counted.
            Engine::LogCapture log;
            Platform::SdlSoftwareTarget target(folder.path(),
                                               std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
            DrawList list;
            list.Add(Box(0, 0, static_cast<float>(size), static_cast<float>(size), Color::White(), &name));
            std::string error;
            ASSERT_TRUE(target.Draw(list, size, size, error)) << error;
            // Rows 1 and size - 2 lie well away from the border between the colours (rows 1 and 14
            // of 16), where scaling could mix red and blue.
            const Color top = target.PixelAt(size / 2, 1);
            const Color bottom = target.PixelAt(size / 2, size - 2);
            EXPECT_GT(top.r, 0.9f);
            EXPECT_LT(top.b, 0.1f);
            EXPECT_GT(bottom.b, 0.9f);
            EXPECT_LT(bottom.r, 0.1f);
            // The message after << is evaluated only when the check fails, so Lines()[0] is not
            // touched while the log is empty.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        }
    }
}

TEST_F(SdlPictureFileTest, ABitmapCutShortIsReportedAndDrawnAsItsTint)
{
    const auto path = WriteArgbBitmap("cut", 8, 8, true, [](int, int) { return kRed; });
    // The header stays whole and still promises 8 x 8, but only 216 of the 256 pixel bytes are
    // left. The damage shows only when the promised size is compared with the file's length.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 40);
    int width = 0;
    int height = 0;
    EXPECT_FALSE(SdlPictureFile::BitmapSize(folder.path(), "cut", width, height));

    Engine::LogCapture log;
    const std::string cut = "cut";
    Platform::SdlSoftwareTarget target(folder.path(), std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    DrawList list;
    list.Add(Box(0, 0, 8, 8, Color::Rgb(0, 255, 0), &cut));
    std::string error;
    // Drawing succeeds without the picture and fills the box with its green tint. The second Draw
    // checks that the file is reported once, not on every frame.
    ASSERT_TRUE(target.Draw(list, 8, 8, error)) << error;
    ASSERT_TRUE(target.Draw(list, 8, 8, error)) << error;
    EXPECT_GT(target.PixelAt(4, 4).g, 0.9f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("cut"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(SdlPictureFileTest, APartOfABitmapHoldsExactlyThosePixelsWhateverOrderItsRowsAreIn)
{
    // Each pixel says where it is, so a part read from the wrong row or column shows.
    const auto where = [](int x, int y)
    { return 0xFF000000u | (static_cast<Uint32>(x) << 12) | static_cast<Uint32>(y); };
    WriteArgbBitmap("top_down", 100, 150, true, where);
    WriteArgbBitmap("bottom_up", 100, 150, false, where);
    struct Case
    {
        const char* what;
        SDL_Rect part;
    };
    // Whole rows (one read), columns of many bands of rows, a corner, a single pixel.
    for (const Case& c : {Case{"whole rows", {0, 20, 100, 90}}, Case{"columns over bands", {30, 0, 17, 150}},
                          Case{"bottom right corner", {60, 110, 40, 40}}, Case{"one pixel", {99, 149, 1, 1}}})
    {
        for (const char* name : {"top_down", "bottom_up"})
        {
            SCOPED_TRACE(std::string(c.what) + " of " + name);
            const SurfacePtr part = SdlPictureFile::LoadBitmapPart(folder.path(), name, c.part);
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->w, c.part.w);
            ASSERT_EQ(part->h, c.part.h);
            for (int y = 0; y < part->h; ++y)
            {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(y) * part->pitch);
                for (int x = 0; x < part->w; ++x)
                {
                    // Pixel (0, 0) of the part at (60, 110) must be the one that says (60, 110) in
                    // the whole picture, for either row order.
                    ASSERT_EQ(row[x], where(c.part.x + x, c.part.y + y)) << "at " << x << "," << y;
                }
            }
        }
    }
    // A part reaching outside the picture, an empty one, and a file cut short read nothing.
    for (const SDL_Rect outside :
         {SDL_Rect{90, 0, 11, 10}, SDL_Rect{0, 141, 10, 10}, SDL_Rect{-1, 0, 5, 5}, SDL_Rect{0, 0, 0, 5}})
    {
        // The first two parts go over by a single pixel: 90 + 11 is 101 of 100 columns, and 141 +
        // 10 is 151 of 150 rows. Such a part is refused as a whole rather than trimmed to fit.
        EXPECT_EQ(SdlPictureFile::LoadBitmapPart(folder.path(), "top_down", outside), nullptr);
    }
    EXPECT_EQ(SdlPictureFile::LoadBitmapPart(folder.path(), "missing", SDL_Rect{0, 0, 1, 1}), nullptr);
}
