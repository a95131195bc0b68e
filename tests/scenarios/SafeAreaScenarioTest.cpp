/*
 * Checks how the game fits its base container into the screen's safe area, by the lines it logs
 * for each fit. Insets come from the `--safe-area` option at start and from the `safearea` command
 * during a run, and malformed ones are tried both ways.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// For the insets 88,60,0,0 the height is 1920 - 88 - 60 = 1772, and the second inset becomes y.
constexpr const char* kNotchFit =
    "Safe area applied to BaseContainer: x=0, y=60, w=1080, h=1772 on full extents w=1080, h=1920";
constexpr const char* kWholeFit =
    "Safe area applied to BaseContainer: x=0, y=0, w=1080, h=1920 on full extents w=1080, h=1920";

TEST(SafeAreaScenario, ANotchAndHomeBarFitTheScreensAndTheDriverChangesThemAtOnce)
{
    Support::GameProcess game;
    const auto run =
        game.RunScript("wait 1\nstate\nsafearea 0 0 0 0\nstate\nsafearea 88 60 0 0\nstate\nquit\n",
                       {"--seed", "2", "--safe-area", "88,60,0,0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.out;
    EXPECT_TRUE(Support::LogHasLine(run.states[0], kNotchFit));
    EXPECT_FALSE(Support::LogHasLine(run.states[0], kWholeFit));
    // No `frames` or `wait` stands between `safearea` and `state`, so the new fit must be logged
    // by the command itself.
    EXPECT_TRUE(Support::LogHasLine(run.states[1], kWholeFit))
        << "the open game screen is fitted again without a frame";
    EXPECT_TRUE(Support::LogHasLine(run.states[2], kNotchFit));
    EXPECT_EQ(run.ScriptErrors(), std::vector<std::string>{});
}

TEST(SafeAreaScenario, BadInsetsAreRefusedWithOneLine)
{
    Support::GameProcess game;
    for (const char* bad :
         {"88,60,0", "88,60,0,0,0", "88,-1,0,0", "88,60,0,x", "88,60,0,10001", ",,,", "1.5,0,0,0"})
    {
        const auto run = game.Run({"--headless", "--safe-area", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        ASSERT_EQ(run.errorLines.size(), 1u) << bad << run.err;
        // `rfind` from position 0 can match just at the start, so this tests for a prefix.
        EXPECT_EQ(run.errorLines[0].rfind("linkfall: --safe-area: ", 0), 0u) << run.errorLines[0];
    }
    // A bad command costs one error line, while the run goes on and ends normally.
    const auto run = game.RunScript("safearea 88 60\nsafearea 88 60 0 zero\nstate\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.ScriptErrors().size(), 2u) << run.err;
}

} // namespace
