#include "platform/sdl/SdlBlender.h"

#include "platform/sdl/SdlHandles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

using Platform::RendererPtr;
using Platform::SdlBlender;
using Platform::SurfacePtr;

// Every pair of two values a picture of 256 x 256 can hold, one per pixel: x and y.
constexpr int kSide = 256;

Uint32& At(SDL_Surface& surface, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface.pitch)[x];
}

std::string Hex(Uint32 v)
{
    char text[16];
    SDL_snprintf(text, sizeof text, "%08x", v);
    return text;
}

// SDL's own blit and ours, from the same source over the same destination, must leave the same pixels.
class SdlBlenderTest : public ::testing::TestWithParam<Uint32>
{
public:
    SdlBlenderTest()
        : source(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)),
          below(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, GetParam())),
          bySdl(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, GetParam())),
          ours(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, GetParam())),
          oursOneByOne(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, GetParam()))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(source && below && bySdl && ours && oursOneByOne) << SDL_GetError();
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    }

    /** blends source over below by SDL, by Draw (four pixels at a time) and three at a time; false at the
        first pixel that differs, which is reported */
    template <typename SourcePixel, typename BelowPixel>
    bool SameAsSdl(SourcePixel sourcePixel, BelowPixel belowPixel, SDL_Color modulation,
                   const std::string& what)
    {
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                At(*source, x, y) = sourcePixel(x, y);
                At(*below, x, y) = belowPixel(x, y);
            }
        }
        for (SDL_Surface* copy : {bySdl.get(), ours.get(), oursOneByOne.get()})
        {
            std::memcpy(copy->pixels, below->pixels, static_cast<std::size_t>(below->pitch) * kSide);
        }
        SDL_SetSurfaceAlphaMod(source.get(), modulation.a);
        SDL_SetSurfaceColorMod(source.get(), modulation.r, modulation.g, modulation.b);
        SDL_Rect whole{0, 0, kSide, kSide};
        EXPECT_EQ(SDL_BlitSurface(source.get(), nullptr, bySdl.get(), &whole), 0) << SDL_GetError();
        EXPECT_TRUE(SdlBlender::Draw(*source, *ours, SDL_Rect{0, 0, kSide, kSide}, nullptr, modulation));
        const bool plain =
            modulation.r == 255 && modulation.g == 255 && modulation.b == 255 && modulation.a == 255;
        // Runs shorter than four: the loop for what is left after the four-pixel steps.
        constexpr int kShort = 3;
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; x += kShort)
            {
                const Uint32* s = &At(*source, x, y);
                Uint32* d = &At(*oursOneByOne, x, y);
                const int count = std::min(kShort, kSide - x);
                if (plain)
                {
                    SdlBlender::BlendRow(s, d, count);
                }
                else
                {
                    SdlBlender::BlendModulatedRow(s, d, count, modulation,
                                                  GetParam() == SDL_PIXELFORMAT_ARGB8888);
                }
            }
        }
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                const Uint32 expected = At(*bySdl, x, y);
                if (At(*ours, x, y) != expected || At(*oursOneByOne, x, y) != expected)
                {
                    ADD_FAILURE() << what << ": " << Hex(At(*source, x, y)) << " over "
                                  << Hex(At(*below, x, y)) << " modulated by " << int{modulation.r} << ", "
                                  << int{modulation.g} << ", " << int{modulation.b} << ", "
                                  << int{modulation.a} << ": SDL gives " << Hex(expected)
                                  << ", four at a time " << Hex(At(*ours, x, y)) << ", three at a time "
                                  << Hex(At(*oursOneByOne, x, y));
                    return false;
                }
            }
        }
        return true;
    }

    SurfacePtr source;
    SurfacePtr below;
    SurfacePtr bySdl;
    SurfacePtr ours;
    SurfacePtr oursOneByOne;
};

// Each channel carries another mapping of x and y, so that every channel meets every pair of values.
Uint32 Pixel(int a, int r, int g, int b)
{
    return (static_cast<Uint32>(a & 0xFF) << 24) | (static_cast<Uint32>(r & 0xFF) << 16) |
           (static_cast<Uint32>(g & 0xFF) << 8) | static_cast<Uint32>(b & 0xFF);
}

TEST_P(SdlBlenderTest, EveryAlphaOverEveryPairOfChannelValuesBlendsAsSdl)
{
    // Unmodulated, as a sprite copy is drawn in full alpha: alpha 0 and 255 are SDL's shortcuts.
    const SDL_Color none{255, 255, 255, 255};
    for (int alpha = 0; alpha < 256; ++alpha)
    {
        const auto source = [alpha](int x, int) { return Pixel(alpha, x, 255 - x, x * 37); };
        const auto below = [](int, int y) { return Pixel(y * 13, y, y * 7, 255 - y); };
        ASSERT_TRUE(SameAsSdl(source, below, none, "alpha " + std::to_string(alpha)));
    }
}

// The destination's alpha is all that differs between the two formats' modulated blends: every third
// modulation is enough for the one without alpha.
int ModulationStep()
{
    return SdlBlenderTest::GetParam() == SDL_PIXELFORMAT_ARGB8888 ? 1 : 3;
}

TEST_P(SdlBlenderTest, EveryAlphaModulationOfEveryAlphaBlendsAsSdl)
{
    // A fading spark or text: each alpha modulation with each source alpha (y) and value (x), over values
    // below that run through every value along a row too.
    for (int modulation = 0; modulation < 255; modulation += ModulationStep())
    {
        const SDL_Color fading{255, 255, 255, static_cast<Uint8>(modulation)};
        const auto source = [](int x, int y) { return Pixel(y, x, 255 - x, x * 37); };
        const auto below = [modulation](int x, int y)
        { return Pixel(x * 5 + y, x * 11 + modulation, (x + y) * 3, 255 - x - y); };
        ASSERT_TRUE(SameAsSdl(source, below, fading, "alpha modulation " + std::to_string(modulation)));
    }
}

TEST_P(SdlBlenderTest, EveryColourModulationOfEveryValueBlendsAsSdl)
{
    // A tint SDL applies per pixel, alone (alpha modulation 255) or with a fade.
    for (int modulation = 0; modulation < 256; modulation += ModulationStep())
    {
        const auto m = static_cast<Uint8>(modulation);
        const SDL_Color tint{m, static_cast<Uint8>(255 - m), static_cast<Uint8>(m * 7),
                             static_cast<Uint8>(modulation % 2 == 0 ? 255 : 255 - modulation / 2)};
        if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)
        {
            continue;
        }
        const auto source = [](int x, int y) { return Pixel(y, x, x, x); };
        const auto below = [modulation](int x, int y)
        { return Pixel(x + y, x * 3 + modulation, 255 - x, y); };
        ASSERT_TRUE(SameAsSdl(source, below, tint, "tint " + std::to_string(modulation)));
    }
}

TEST_P(SdlBlenderTest, EveryAlphaOfEveryColourOverEveryValueFillsAsSdl)
{
    // A translucent panel or dimmer filled by SDL's software renderer and by ours: row y fills with colour
    // values of y, over destination values of x, so each channel meets every pair at every alpha.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(bySdl.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    const bool destinationAlpha = GetParam() == SDL_PIXELFORMAT_ARGB8888;
    const auto colour = [](int y, int alpha)
    {
        return SDL_Color{static_cast<Uint8>(y), static_cast<Uint8>(255 - y), static_cast<Uint8>(y * 37),
                         static_cast<Uint8>(alpha)};
    };
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            At(*below, x, y) = Pixel(x * 13, x, 255 - x, x * 7);
        }
    }
    constexpr int kShort = 3; // runs shorter than four: the loop for what is left after the four-pixel steps
    for (int alpha = 0; alpha < 256; ++alpha)
    {
        for (SDL_Surface* copy : {bySdl.get(), ours.get(), oursOneByOne.get()})
        {
            std::memcpy(copy->pixels, below->pixels, static_cast<std::size_t>(below->pitch) * kSide);
        }
        for (int y = 0; y < kSide; ++y)
        {
            const SDL_Color c = colour(y, alpha);
            const SDL_Rect row{0, y, kSide, 1};
            SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer.get(), &row);
            ASSERT_TRUE(SdlBlender::Fill(*ours, row, nullptr, c));
            for (int x = 0; x < kSide; x += kShort)
            {
                SdlBlender::FillRow(&At(*oursOneByOne, x, y), std::min(kShort, kSide - x), c,
                                    destinationAlpha);
            }
        }
        SDL_RenderFlush(renderer.get());
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                const Uint32 expected = At(*bySdl, x, y);
                if (At(*ours, x, y) != expected || At(*oursOneByOne, x, y) != expected)
                {
                    const SDL_Color c = colour(y, alpha);
                    FAIL() << "fill " << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << " at alpha "
                           << alpha << " over " << Hex(At(*below, x, y)) << ": SDL gives " << Hex(expected)
                           << ", four at a time " << Hex(At(*ours, x, y)) << ", three at a time "
                           << Hex(At(*oursOneByOne, x, y));
                }
            }
        }
    }
}

TEST_P(SdlBlenderTest, OnlyTheClipAndTheDestinationAreDrawn)
{
    // A copy hanging over the top-left corner, cut by a clip: the rest of the destination stays.
    SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(small);
    SDL_FillRect(small.get(), nullptr, 0x80FF0000u);
    SDL_FillRect(ours.get(), nullptr, 0u);
    const SDL_Rect clip{2, 0, 3, 100};
    ASSERT_TRUE(
        SdlBlender::Draw(*small, *ours, SDL_Rect{-4, -4, 10, 10}, &clip, SDL_Color{255, 255, 255, 255}));
    for (int y = 0; y < 12; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            const bool inside = x >= 2 && x < 5 && y < 6;
            EXPECT_EQ(At(*ours, x, y) != 0u, inside) << x << ", " << y;
        }
    }
    // A fill the same way.
    SDL_FillRect(ours.get(), nullptr, 0u);
    ASSERT_TRUE(SdlBlender::Fill(*ours, SDL_Rect{-4, -4, 10, 10}, &clip, SDL_Color{255, 0, 0, 128}));
    for (int y = 0; y < 12; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            const bool inside = x >= 2 && x < 5 && y < 6;
            EXPECT_EQ(At(*ours, x, y) != 0u, inside) << "fill " << x << ", " << y;
        }
    }
}

TEST(SdlBlender, OtherFormatsAreLeftToSdl)
{
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr bgr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
    SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    ASSERT_TRUE(source && bgr && small);
    EXPECT_FALSE(
        SdlBlender::Draw(*source, *bgr, SDL_Rect{0, 0, 4, 4}, nullptr, SDL_Color{255, 255, 255, 255}));
    EXPECT_FALSE(
        SdlBlender::Draw(*source, *small, SDL_Rect{0, 0, 4, 4}, nullptr, SDL_Color{255, 255, 255, 255}));
    EXPECT_FALSE(
        SdlBlender::Draw(*bgr, *source, SDL_Rect{0, 0, 4, 4}, nullptr, SDL_Color{255, 255, 255, 255}));
    EXPECT_FALSE(SdlBlender::Fill(*bgr, SDL_Rect{0, 0, 4, 4}, nullptr, SDL_Color{255, 0, 0, 128}));
    EXPECT_FALSE(SdlBlender::Fill(*small, SDL_Rect{0, 0, 4, 4}, nullptr, SDL_Color{255, 0, 0, 128}));
}

INSTANTIATE_TEST_SUITE_P(IntoAWindowsFormats, SdlBlenderTest,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888),
                         [](const ::testing::TestParamInfo<Uint32>& info)
                         { return info.param == SDL_PIXELFORMAT_ARGB8888 ? "Argb" : "Xrgb"; });

} // namespace
