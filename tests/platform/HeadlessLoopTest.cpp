/*
 * Steps a HeadlessLoop over the fixture's runtime and checks its fixed clock and its screenshots.
 * Frames advance the runtime's time, while a screenshot hands the scene's draw list to a picture
 * writer and leaves the frame count alone. The writer is optional: frames run without one, but a
 * screenshot then fails with an error text.
 */
#include "platform/headless/HeadlessLoop.h"

#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class HeadlessLoopTest : public Support::RuntimeFixture
{
};

// Keeps the size and command count of the latest call and reports success without touching the
// disk, so no x.png appears.
class CountingPictures final : public Platform::IPictureWriter
{
public:
    bool WritePng(const Engine::DrawList& list, int width, int height, const std::filesystem::path&,
                  std::string&) override
    {
        commands = static_cast<int>(list.commands().size());
        size = {width, height};
        ++calls;
        return true;
    }
    int calls = 0;
    int commands = 0;
    std::pair<int, int> size;
};

} // namespace

TEST_F(HeadlessLoopTest, EveryFrameIsExactlyOneHundredTwentiethOfASecond)
{
    Platform::HeadlessLoop loop(runtime, nullptr);
    for (int i = 0; i < 240; ++i)
    {
        loop.RunFrame();
        EXPECT_DOUBLE_EQ(runtime.time().deltaTime(), static_cast<float>(1.0 / 120.0));
    }
    EXPECT_EQ(runtime.time().frameCount(), 240);
    // 240 steps of 1/120 s make 2 s. The tolerance is tight enough to catch a clock that sums the
    // step rounded to float, which would be off by about 1e-7.
    EXPECT_NEAR(runtime.time().time(), 2.0, 1e-9);
    EXPECT_FALSE(loop.closed());
}

TEST_F(HeadlessLoopTest, ScreenshotDrawsTheSceneAtTheWindowSizeWithoutRunningAFrame)
{
    CountingPictures pictures;
    Platform::HeadlessLoop loop(runtime, &pictures);
    MakeObject("A").AddComponent<Engine::Image>();
    MakeObject("B").AddComponent<Engine::Image>();
    runtime.SetWindowSize(540, 960);
    std::string error;
    EXPECT_TRUE(loop.SaveScreenshot("x.png", error)) << error;
    EXPECT_EQ(pictures.calls, 1);
    EXPECT_EQ(pictures.commands, 2);
    EXPECT_EQ(pictures.size, std::make_pair(540, 960));
    EXPECT_EQ(runtime.time().frameCount(), 0);
}

TEST_F(HeadlessLoopTest, ScreenshotWithoutAPictureWriterFailsWithAReason)
{
    Platform::HeadlessLoop loop(runtime, nullptr);
    std::string error;
    EXPECT_FALSE(loop.SaveScreenshot("x.png", error));
    EXPECT_FALSE(error.empty());
}
