// The software renderer's sprite copies: blended straight into the output by our own loops while the
// still layer under them is drawn by SDL, so a frame drawn only where it changed must still equal a whole
// redraw; the background drawn from its file, never held; the small copies' budget.

#include "platform/sdl/SdlRenderer.h"

#include "PartialRedrawCheck.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/DrawBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using Engine::Color;
using Engine::DrawCommand;
using Engine::DrawList;
using Support::DrawBox;

class SdlRendererCopiesTest : public ::testing::Test
{
protected:
    SdlRendererCopiesTest() : partial(SpriteFolder(), FontFolder()), whole(SpriteFolder(), FontFolder()) {}

    static std::filesystem::path SpriteFolder()
    {
        return std::filesystem::path(LINKFALL_ASSET_DIR) / "sprites";
    }
    static std::filesystem::path FontFolder() { return std::filesystem::path(LINKFALL_DATA_DIR) / "fonts"; }

    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        if (!std::filesystem::exists(SpriteFolder() / "ball.bmp") &&
            !std::filesystem::exists(SpriteFolder() / "ball.png"))
        {
            GTEST_SKIP() << "the generated sprites are not built";
        }
    }

    /** draws next over shown only where it changed and next whole, and expects the same pixels */
    void ExpectPartialMatchesWhole(const DrawList& shown, const DrawList& next, int width, int height, int t)
    {
        ASSERT_TRUE(Support::PartialMatchesWhole(partial, whole, shown, next, width, height, t));
    }

    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SdlSoftwareTarget partial;
    Platform::SdlSoftwareTarget whole;
    const std::string background = "background";
    const std::string ball = "ball";
    const std::string glow = "ball_glow";
    const std::string cell = "cell";
};

TEST_F(SdlRendererCopiesTest, FadingAndTintedSpritesDrawnWhereTheyChangedMatchAWholeRedraw)
{
    // Translucent cells and tinted balls that stand still (in the layer, drawn by SDL) under a tinted ball
    // crossing them, a spark fading out and a glow fading in and out (blended by our own loops).
    constexpr int kWidth = 540;
    constexpr int kHeight = 960;
    const auto frame = [this](int t)
    {
        DrawList list;
        list.Add(DrawBox(0, 0, kWidth, kHeight, Color::White(), &background));
        for (int i = 0; i < 6; ++i)
        {
            const float x = 40.0f + 80.0f * static_cast<float>(i);
            list.Add(DrawBox(x, 300, 72, 72, Color::White().WithAlpha(0.25f + 0.1f * static_cast<float>(i)),
                             &cell));
            list.Add(DrawBox(x + 6, 306, 60, 60, Color::Rgb(40 * i + 30, 200 - 30 * i, 90 + 25 * i), &ball));
        }
        const float fade = 0.5f + 0.5f * std::cos(0.6f * static_cast<float>(t));
        list.Add(DrawBox(150, 280, 110, 110, Color::Rgb(255, 230, 120).WithAlpha(fade), &glow));
        list.Add(DrawBox(20.0f + 23.0f * static_cast<float>(t), 320, 64, 64, Color::Rgb(230, 70, 80), &ball));
        const float spark = std::max(0.0f, 1.0f - 0.03f * static_cast<float>(t));
        list.Add(DrawBox(300.0f, 360.0f - 4.0f * static_cast<float>(t), 24, 24,
                         Color::Rgb(120, 200, 255).WithAlpha(spark), &glow));
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kWidth, kHeight, error)) << error;
    for (int t = 1; t < 40; ++t)
    {
        const DrawList next = frame(t);
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, kWidth, kHeight, t));
        shown = next;
    }
    EXPECT_GT(partial.drawer()->layerBuilds(), 0) << "the still commands came from the layer";
}

TEST_F(SdlRendererCopiesTest, TheBackgroundIsDrawnFromItsFileWhereverItShowsAndNeverHeld)
{
    // At its own size the background is read from its bitmap, only the part a region or the layer shows:
    // a ball moving over it, then a cell under the ball changing so the layer draws that part again. In a
    // window's XRGB pixels too, where the bitmap's rows go into the layer without their alpha.
    constexpr int kWidth = 1080;
    constexpr int kHeight = 1920;
    const auto frame = [this](int t, bool cellChanged)
    {
        DrawList list;
        list.Add(DrawBox(0, 0, kWidth, kHeight, Color::White(), &background));
        list.Add(DrawBox(400, 600, 140, 140,
                         cellChanged ? Color::Rgb(90, 200, 120) : Color::White().WithAlpha(0.3f), &cell));
        list.Add(DrawBox(100.0f + static_cast<float>(t % 50) * 7.0f, 900, 120, 120, Color::Rgb(70, 130, 230),
                         &ball));
        return list;
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Platform::SdlSoftwareTarget changedOnly(SpriteFolder(), FontFolder(), format);
        Platform::SdlSoftwareTarget redrawn(SpriteFolder(), FontFolder(), format);
        std::string error;
        DrawList shown = frame(0, false);
        ASSERT_TRUE(changedOnly.Draw(shown, kWidth, kHeight, error)) << error;
        for (int t = 1; t < 40; ++t)
        {
            const DrawList next = frame(t, t >= 30);
            ASSERT_TRUE(Support::PartialMatchesWhole(changedOnly, redrawn, shown, next, kWidth, kHeight, t));
            ASSERT_FALSE(changedOnly.drawer()->holdsPicture(background)) << "frame " << t;
            shown = next;
        }
        EXPECT_GT(changedOnly.drawer()->layerBuilds(), 0) << "the background came through the layer too";
    }
}

TEST_F(SdlRendererCopiesTest, SmallCopiesStayWithinTheirBudgetAndAreReusedWhileDrawn)
{
    // A blast's bursts grow through a new size each frame; a board's balls keep theirs.
    constexpr int kWidth = 540;
    constexpr int kHeight = 960;
    const Color tints[3] = {Color::Rgb(230, 70, 80), Color::Rgb(80, 190, 90), Color::Rgb(70, 130, 230)};
    const auto frame = [&](int t)
    {
        DrawList list;
        for (int i = 0; i < 3; ++i)
        {
            list.Add(DrawBox(20.0f + 90.0f * static_cast<float>(i), 20, 80, 80, tints[i], &ball));
        }
        const float side = 20.0f + 2.0f * static_cast<float>(t); // a frame's copies fit the budget
        list.Add(DrawBox(100, 300, side, side, Color::Rgb(255, 230, 120), &glow));
        return list;
    };
    std::string error;
    ASSERT_TRUE(whole.Draw(frame(0), kWidth, kHeight, error)) << error;
    const Platform::SdlRenderer& drawer = *whole.drawer();
    const int atFirst = drawer.cachedCopyCount();
    EXPECT_EQ(atFirst, 4);
    long long mostHeld = 0;
    for (int t = 1; t < 160; ++t)
    {
        ASSERT_TRUE(whole.Draw(frame(t), kWidth, kHeight, error)) << error;
        mostHeld = std::max(mostHeld, drawer.cachedSmallCopyPixels());
        ASSERT_LE(drawer.cachedSmallCopyPixels(), Platform::SdlRenderer::kSmallCopyPixels) << "frame " << t;
    }
    EXPECT_GT(mostHeld, Platform::SdlRenderer::kSmallCopyPixels / 2) << "the bursts filled the budget";
    // A frame drawn again makes no new copy.
    ASSERT_TRUE(whole.Draw(frame(159), kWidth, kHeight, error)) << error;
    const int held = drawer.cachedCopyCount();
    ASSERT_TRUE(whole.Draw(frame(159), kWidth, kHeight, error)) << error;
    EXPECT_EQ(drawer.cachedCopyCount(), held);
}

} // namespace
