/*
 * Runs the real game on short scripts and judges the board by the JSON states it prints. The long
 * test works on a one-colour copy of the shipped data, so its paths need no knowledge of which
 * ball lies where. Each "state" command in a script adds one entry to the run's states, in order,
 * so the indexes in the checks follow the script and shift when a command is added or removed. The
 * last test compares two games started with the same seed.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

// The shipped data with one ordinary colour, so every path on the board is a chain.
std::filesystem::path OneColourData(const std::filesystem::path& workDir)
{
    auto data = Support::CopyShippedData(workDir);
    Support::WriteOneColourBalls(data);
    return data;
}

// The ASSERT checks leave this helper, not the test that called it, so the checks after the call
// still run. The 42 balls are the 7 rows times the 6 columns.
void ExpectFullAndAtRest(const nlohmann::json& state)
{
    EXPECT_EQ(state["animating"], false);
    EXPECT_EQ(state["selection"], nlohmann::json::array());
    ASSERT_TRUE(state["board"].is_array());
    ASSERT_EQ(state["board"].size(), 7u);
    // Every ball out of the pool is on the board.
    EXPECT_EQ(state["ballsInPlay"], 42);
    for (const auto& row : state["board"])
    {
        ASSERT_EQ(row.size(), 6u);
        for (const auto& cell : row)
        {
            EXPECT_EQ(cell, "Red");
        }
    }
}

// Counts lines that contain the text, not occurrences, so a line with the text twice adds one.
// Entries that are not strings are passed over.
int Count(const nlohmann::json& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log)
    {
        if (line.is_string() && line.get<std::string>().find(text) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

TEST(BoardScenario, PlaysAChainALoopAndABombAndEndsWithAFullBoardAtRest)
{
    Support::GameProcess game;
    const auto data = OneColourData(game.workDir());
    const Support::GameRun run = game.RunScript(R"(# a chain of three along the bottom
state
press 0 0
move 0 1
move 0 2
state
release
wait 1
state
# a square: the loop collects itself while the finger is down
press 2 2
move 2 3
move 3 3
move 3 2
move 2 2
wait 0.3
state
release
wait 1
# the bomb blasts one ball
click bomb
state
tap 4 4
state
wait 1
state
# a cell off the board is refused and the script goes on
tap 9 9
state
quit
)",
                                                {"--seed", "5", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Checked before any index is used, since a script that stopped early would leave fewer
    // states.
    ASSERT_EQ(run.states.size(), 8u) << run.out;

    ExpectFullAndAtRest(run.states[0]);
    // Cells are row first, then column, with row 0 at the bottom. Pairs of numbers make a JSON
    // array of arrays here.
    EXPECT_EQ(run.states[1]["selection"], (nlohmann::json{{0, 0}, {0, 1}, {0, 2}}));

    ExpectFullAndAtRest(run.states[2]);
    // The log in a state covers the time since the state before: the chain counts 1 here, and the
    // loop counts 1 again in the next state, not 2.
    EXPECT_EQ(Count(run.states[2]["log"], "Get Balls"), 1);

    // 0.3 s after closing, the four balls are gone and their columns are refilling.
    EXPECT_EQ(Count(run.states[3]["log"], "Get Balls"), 1);
    EXPECT_EQ(run.states[3]["animating"], true);

    EXPECT_EQ(run.states[4]["bombArmed"], true);
    EXPECT_EQ(run.states[5]["bombArmed"], false);
    EXPECT_EQ(run.states[5]["animating"], true);
    EXPECT_EQ(Count(run.states[5]["log"], "Get Balls"), 0);
    // The balls above close the gap at once; the top cell waits for its new ball.
    EXPECT_EQ(run.states[5]["board"][4][4], "Red");
    // Row 6 is the top of the seven rows; an empty cell is JSON null, which compares equal to
    // nullptr.
    EXPECT_EQ(run.states[5]["board"][6][4], nullptr);

    ExpectFullAndAtRest(run.states[6]);
    EXPECT_NE(run.err.find("tap: cell 9 9 is outside the board (7 rows, 6 columns)"), std::string::npos)
        << run.err;
    ExpectFullAndAtRest(run.states[7]);
}

TEST(BoardScenario, TheSameSeedGivesTheSameBoard)
{
    Support::GameProcess first;
    Support::GameProcess second;
    const auto a = first.RunScript("state\nquit\n", {"--seed", "11"});
    const auto b = second.RunScript("state\nquit\n", {"--seed", "11"});
    ASSERT_EQ(a.states.size(), 1u) << a.err;
    ASSERT_EQ(b.states.size(), 1u) << b.err;
    EXPECT_EQ(a.states[0]["board"], b.states[0]["board"]);
    // Two boards without balls would be equal too, so one cell is checked to hold a ball.
    EXPECT_TRUE(a.states[0]["board"][0][0].is_string());
}

} // namespace
