/*
 * Drives the game with scripts over a private copy of the shipped data and checks the snapshots
 * that each "state" command adds to the run. The fixture removes the stored preferences once per
 * test, so the first run of a test has no record of the card, while a second run in the same test
 * finds what the first one left. One test follows that record across two runs, the other compares
 * the level clock before and after the card is gone.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

/** A player who has never seen a goal card, on levels without lessons: a classic level, then a time one. */
class GoalCardScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag for a card already shown is kept in this file, so a leftover copy would hide
        // the card the tests wait for. A file that does not exist is no error for remove.
        std::filesystem::remove(game.saveDir() / "prefs.json");
        data = Support::CopyShippedData(game.workDir());
        std::ofstream(data / "LevelConfigs.json") << "[]";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a run reads it.
        std::ofstream(data / "LevelsData" / "LevelsData.json")
            << R"([{"moves": 20, "target": 85}, {"type": "time", "time": 45, "target": 30}])";
    }

    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "4", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
        return run;
    }

    static bool CardOpen(const nlohmann::json& state)
    {
        for (const auto& popUp : state["popups"])
        {
            if (popUp == "GoalCardPopUp")
            {
                return true;
            }
        }
        return false;
    }

    std::string Prefs()
    {
        std::ifstream in(game.saveDir() / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

} // namespace

TEST_F(GoalCardScenario, TheCardShowsAtTheFirstStartOnlyAndATapClosesIt)
{
    const auto first = Play("wait 0.5\nstate\ntap 3 3\nwait 0.5\nstate\nquit\n");
    ASSERT_EQ(first.states.size(), 2u) << first.out;
    EXPECT_TRUE(CardOpen(first.states[0])) << first.states[0]["popups"];
    EXPECT_EQ(first.states[0]["texts"]["goal_card_title"], "Your goal");
    EXPECT_FALSE(CardOpen(first.states[1])) << first.states[1]["popups"];
    // The tap closed the card and touched no ball.
    EXPECT_EQ(first.states[1]["moves"], 20);
    EXPECT_NE(Prefs().find(R"("goal_card_classic":1)"), std::string::npos) << Prefs();

    // Same save folder as the first run and no level won in between, so only the stored flag can
    // keep the card away.
    const auto second = Play("wait 0.5\nstate\nquit\n");
    ASSERT_EQ(second.states.size(), 1u) << second.out;
    EXPECT_FALSE(CardOpen(second.states[0])) << second.states[0]["popups"];
}

TEST_F(GoalCardScenario, ATimeChallengesClockWaitsForItsCard)
{
    // An output stream does not create missing folders and would fail without a word, so the
    // folder has to exist first.
    std::filesystem::create_directories(game.saveDir());
    // One completed level makes the game start at index 1, the time level.
    std::ofstream(game.saveDir() / "save.json") << R"({"completedLevelsCount": 1})";
    const auto run = Play("wait 2\nstate\nwait 2\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["mode"], "TimeChallenge");
    EXPECT_TRUE(CardOpen(run.states[0])) << run.states[0]["popups"];
    EXPECT_EQ(run.states[0]["timeLeft"], 45);
    // Closed by itself after its moment; the clock runs from then on.
    EXPECT_FALSE(CardOpen(run.states[1])) << run.states[1]["popups"];
    EXPECT_LT(run.states[1]["timeLeft"].get<double>(), 45.0);
    // Four seconds pass in the script. A clock started with the level would show about 41, so a
    // value above 43 proves that the card's time was not counted.
    EXPECT_GT(run.states[1]["timeLeft"].get<double>(), 43.0);
}
