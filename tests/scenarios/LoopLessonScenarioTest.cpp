/*
 * Plays the loop lesson with a chain that is too short, a chain that visits all the balls but
 * stays open, and a closed loop. The save written by the fixture puts the game at the second
 * level, and one script then makes the three attempts in a row, so each one starts from what the
 * last left behind. The failed attempts must change the hint alone; the closed loop must also cost
 * a move and end the lesson.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

/** The shipped levels, at the second one: the loop lesson that follows the chain lesson. */
class LoopLessonScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One completed level selects index 1, and lesson 0 is listed as done to match.
        std::ofstream(game.saveDir() / "save.json")
            << R"({"completedLevelsCount": 1, "completedTutorials": [0]})";
    }

    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "7"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
        return run;
    }

    Support::GameProcess game;
};

} // namespace

TEST_F(LoopLessonScenario, AShortChainSaysWhyTheOpenLoopSaysWhyAndTheClosedLoopEndsTheLesson)
{
    const auto run = Play(R"(wait 0.2
state
chain 2 2 2 3 3 3
wait 0.3
state
wait 2.5
state
chain 2 2 2 3 3 3 3 2
wait 0.3
state
chain 2 2 2 3 3 3 3 2 2 2
wait 1.5
state
quit
)");
    ASSERT_EQ(run.states.size(), 5u) << run.out;
    const auto& start = run.states[0];
    ASSERT_EQ(start["level"], 1);
    EXPECT_EQ(start["tutorialIndex"], 0);
    EXPECT_EQ(start["texts"]["tutorial_loop"], "Draw a loop: end on the first blue ball!");
    // Taken from the first snapshot, so the test does not depend on the number of moves in the
    // shipped level.
    const int moves = start["moves"].get<int>();

    const auto& shortChain = run.states[1];
    EXPECT_EQ(shortChain["texts"]["tutorial_loop"], "Connect all 4 balls!");
    EXPECT_EQ(shortChain["moves"], moves);
    EXPECT_EQ(shortChain["collected"], 0);
    // The step comes back after the hint.
    EXPECT_EQ(run.states[2]["texts"]["tutorial_loop"], start["texts"]["tutorial_loop"]);

    const auto& open = run.states[3];
    EXPECT_EQ(open["texts"]["tutorial_loop"], "Almost! Go back to the first ball to close the loop!");
    EXPECT_EQ(open["collected"], 0);

    const auto& closed = run.states[4];
    // The path names five cells, but the last is the first one again, so four balls are collected.
    EXPECT_EQ(closed["collected"], 4);
    EXPECT_EQ(closed["moves"], moves - 1);
    EXPECT_TRUE(Support::LogHasLine(closed, "1 : Tutorial was complete!")) << closed["log"];
    EXPECT_FALSE(closed["texts"].contains("tutorial_loop"));
}
