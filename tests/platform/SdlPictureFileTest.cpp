#include "platform/sdl/SdlPictureFile.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace
{

using Engine::Color;
using Engine::DrawCommand;
using Engine::DrawList;
using Platform::SdlPictureFile;
using Platform::SurfacePtr;

constexpr Uint32 kRed = 0xFFFF0000u;
constexpr Uint32 kBlue = 0xFF0000FFu;

class SdlPictureFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(app.ok()) << app.error(); }

    static SurfacePtr Filled(int w, int h, Uint32 argb)
    {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(surface.get(), nullptr, argb);
        return surface;
    }

    void WriteBmp(const std::string& name, Uint32 argb) const
    {
        const SurfacePtr surface = Filled(8, 8, argb);
        ASSERT_EQ(SDL_SaveBMP(surface.get(), (folder.path() / (name + ".bmp")).string().c_str()), 0)
            << SDL_GetError();
    }

    void WritePng(const std::string& name, Color color) const
    {
        Platform::SdlSoftwareTarget painter(folder.path(), folder.path());
        DrawList art;
        art.Add(Box(0, 0, 8, 8, color, &none));
        std::string error;
        ASSERT_TRUE(painter.WritePng(art, 8, 8, folder.path() / (name + ".png"), error)) << error;
    }

    static DrawCommand Box(float x, float y, float w, float h, Color color, const std::string* sprite)
    {
        DrawCommand command;
        command.corners[0] = {x, y};
        command.corners[1] = {x, y + h};
        command.corners[2] = {x + w, y + h};
        command.corners[3] = {x + w, y};
        command.color = color;
        command.sprite = sprite;
        return command;
    }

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
    for (const Case& c : {Case{1.0f, Color::Rgb(0, 0, 255)}, Case{0.5f, Color::Rgb(128, 0, 127)}})
    {
        SCOPED_TRACE(c.alpha);
        DrawList list;
        list.Add(Box(0, 0, 8, 8, Color::Rgb(255, 0, 0), &none));
        list.Add(Box(0, 0, 8, 8, Color::White().WithAlpha(c.alpha), &cover));
        std::string error;
        ASSERT_TRUE(target.Draw(list, 8, 8, error)) << error;
        const Color shown = target.PixelAt(4, 4);
        EXPECT_NEAR(shown.r, c.expected.r, 3.0f / 255.0f);
        EXPECT_NEAR(shown.b, c.expected.b, 3.0f / 255.0f);
    }
}
