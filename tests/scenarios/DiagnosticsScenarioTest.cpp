/*
 * Checks the debug overlay and the log through the states that a scripted game prints. One test
 * switches the overlay and reads its flag after each step; the other compares counts of log lines
 * by how they begin.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Looking for the prefix from position 0 backwards matches it at the start of a line and nowhere
// else. An entry that is not a string would throw.
int CountLines(const nlohmann::json& state, const std::string& prefix)
{
    int count = 0;
    for (const auto& line : state["log"])
    {
        count += line.get<std::string>().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

TEST(DiagnosticsScenario, TheOverlayStartsHiddenAndF12OrClickDebugShowAndHideIt)
{
    Support::GameProcess game;
    // The key and the click flip the same flag, so the four states read hidden, shown, hidden,
    // shown.
    const auto run = game.RunScript(
        "wait 1\nstate\nkey f12\nstate\nkey f12\nstate\nclick debug\nstate\nquit\n", {"--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u) << run.out;
    EXPECT_EQ(run.states[0]["debugShown"], false);
    EXPECT_EQ(run.states[1]["debugShown"], true);
    EXPECT_EQ(run.states[2]["debugShown"], false);
    EXPECT_EQ(run.states[3]["debugShown"], true);
    EXPECT_EQ(run.ScriptErrors(), std::vector<std::string>{});
}

TEST(DiagnosticsScenario, EachAdLineComesThroughTheOverlaysInstance)
{
    Support::GameProcess game;
    const auto run = game.RunScript("wait 1\nstate\nquit\n", {"--seed", "2"});
    ASSERT_EQ(run.states.size(), 1u) << run.out << run.err;
    const int adLines = CountLines(run.states[0], "--------->ads ");
    EXPECT_GE(adLines, 2) << "both networks report their start-up";
    // The counts have to be equal: with two ad lines, exactly two instance lines are expected.
    EXPECT_EQ(CountLines(run.states[0], "_instance = Diagnostics (CustomDebugManager)"), adLines);
}

} // namespace
