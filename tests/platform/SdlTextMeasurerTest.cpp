/*
 * Compares the widths the text measurer reports with those of lines the text cache really makes
 * from the same fonts folder. The fixture keeps both side by side, and DrawnWidth asks the cache
 * for an unwrapped line to get the reference. Fonts that cannot be opened are compared with the
 * estimating measurer instead, and the log shows how often each was reported.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include "engine/core/Log.h"
#include "engine/ui/EstimatedTextMeasurer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlTextCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

using Platform::SdlTextMeasurer;

class SdlTextMeasurerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(surface, nullptr);
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<Platform::SdlTextCache>(*renderer, fonts);
        measurer = std::make_unique<SdlTextMeasurer>(fonts);
    }
    void TearDown() override
    {
        // The cache must release its textures before their renderer goes, and the renderer must go
        // before the surface it draws into.
        measurer.reset();
        cache.reset();
        renderer.reset();
        surface.reset();
    }

    /** the width the renderer draws the text at that many pixels */
    int DrawnWidth(const std::string& font, int pixels, const std::string& text)
    {
        const Platform::SdlTextCache::Block* block = cache->Get(font, pixels, 0.0f, text, 1);
        // A missing block gives -1, which no measured width equals, so a font that fails to load
        // cannot pass as a match.
        return block == nullptr || block->lines.empty() ? -1 : block->lines[0].width;
    }

    const std::filesystem::path fonts = std::filesystem::path(LINKFALL_DATA_DIR) / "fonts";
    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SurfacePtr surface;
    Platform::RendererPtr renderer;
    std::unique_ptr<Platform::SdlTextCache> cache;
    std::unique_ptr<SdlTextMeasurer> measurer;
};

} // namespace

TEST_F(SdlTextMeasurerTest, ATextIsAsWideAsTheRendererDrawsItAtTheCanvasSizeAndAboutAsWideScaledDown)
{
    struct Case
    {
        const char* font;
        float size;
        const char* text;
    };
    // The top strip's numbers, and a caption with letters outside ASCII.
    const Case cases[] = {{"DejaVuSans-Bold", 110.0f, "7"},  {"DejaVuSans-Bold", 110.0f, "100"},
                          {"DejaVuSans-Bold", 52.0f, "/60"}, {"DejaVuSans-Bold", 96.0f, "0"},
                          {"DejaVuSans-Bold", 50.0f, "/49"}, {"DejaVuSans", 30.0f, "Символы"},
                          {"DejaVuSans-Bold", 95.6f, "12"}};
    // The canvas scale of a 1080, a 720 and a 432 pixel wide window.
    const float scales[] = {1.0f, 720.0f / 1080.0f, 432.0f / 1080.0f};
    for (const Case& c : cases)
    {
        const float width = measurer->Width(c.font, c.size, c.text);
        // At the canvas size the match must be exact. The drawn size is a whole number of pixels,
        // so 95.6 is compared with a line drawn at 96.
        EXPECT_EQ(width,
                  static_cast<float>(DrawnWidth(c.font, static_cast<int>(std::lround(c.size)), c.text)))
            << c.text;
        for (const float scale : scales)
        {
            // The scaled size is rounded as well, so the drawn width cannot follow the scale
            // exactly: 52 * 0.4 = 20.8 is drawn at 21 pixels. The tolerance of 2.5 pixels covers
            // this rounding and that of the single letters.
            const int pixels = static_cast<int>(std::lround(c.size * scale));
            EXPECT_NEAR(static_cast<float>(DrawnWidth(c.font, pixels, c.text)), width * scale, 2.5f)
                << c.text << " at " << pixels << " px";
        }
    }
}

TEST_F(SdlTextMeasurerTest, NothingToMeasureIsNoWidthAndAFontThatCannotBeOpenedIsEstimatedAndReportedOnce)
{
    EXPECT_EQ(measurer->Width("DejaVuSans", 40.0f, ""), 0.0f);
    // A size of 0.2 rounds to zero pixels, so even a text with letters has no width.
    EXPECT_EQ(measurer->Width("DejaVuSans", 0.2f, "12"), 0.0f);

    Engine::LogCapture log;
    Engine::EstimatedTextMeasurer estimate;
    for (const char* font : {"NoSuchFont", "../fonts/DejaVuSans"})
    {
        // Each font is asked for twice. Two log lines in all then mean one report per font, and
        // the second answer must still be the estimate.
        EXPECT_EQ(measurer->Width(font, 40.0f, "/60"), estimate.Width(font, 40.0f, "/60")) << font;
        EXPECT_EQ(measurer->Width(font, 40.0f, "/60"), estimate.Width(font, 40.0f, "/60")) << font;
    }
    EXPECT_EQ(log.Lines().size(), 2u);
}
