/*
 * Checks how the level picker is opened, either by a command line flag or by a switch in the
 * game's data file, and which level it then starts. Each test builds a script, runs the game on a
 * private copy of the data and compares the recorded states and script errors. The picker counts
 * levels from one, while the states report them from zero.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

/** The shipped data, whose first level has a lesson: the picker jumps past it. */
class TestLevelPickerScenario : public ::testing::Test
{
protected:
    void SetUp() override { data = Support::CopyShippedData(game.workDir()); }

    // The extra arguments go after the common ones. Script errors are left to each test, since
    // some tests click controls that must be absent; the run still has to exit with 0.
    Support::GameRun Play(const std::string& script, std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments{"--seed", "5", "--data-dir", data.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        Support::GameRun run = game.RunScript(script, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(TestLevelPickerScenario, TestingOpensThePickerAndPlaysTheChosenLevel)
{
    // The first state is taken with the picker open. The test mode has to be switched on before
    // the play button can be clicked, and picking 3 gives level 2 in the second state.
    const auto run =
        Play("wait 1\nstate\nclick qa-mode\nclick qa-play 3\nwait 1\nstate\nquit\n", {"--testing"});
    ASSERT_EQ(run.states.size(), 2u) << run.out << run.err;
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array({"QAPopUp"}));
    EXPECT_EQ(run.states[0]["level"], 0);
    EXPECT_EQ(run.states[1]["level"], 2);
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array()) << "the chosen level is played at once";
    EXPECT_EQ(run.states[1]["views"], nlohmann::json::array({"GameView"}));
    EXPECT_EQ(run.ScriptErrors(), std::vector<std::string>{});
}

TEST_F(TestLevelPickerScenario, TheTestingSwitchOfGameJsonOpensItToo)
{
    std::ifstream in(data / "Game.json");
    // The whole text is read before the same file is opened for writing below, which empties it.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string off = "\"isTesting\": false";
    // Stops here if the switch is not spelled exactly so, because replace throws when given the
    // npos position.
    ASSERT_NE(text.find(off), std::string::npos);
    text.replace(text.find(off), off.size(), "\"isTesting\": true");
    std::ofstream(data / "Game.json") << text;

    // No testing flag is passed, so the edited file alone has to open the picker.
    const auto run = Play("wait 1\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array({"QAPopUp"}));
}

TEST_F(TestLevelPickerScenario, WithoutTestingThereIsNoPickerToClick)
{
    const auto run = Play("wait 1\nstate\nclick qa-mode\nclick qa-play 3\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 2u) << run.out << run.err;
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array());
    EXPECT_EQ(run.states[1]["level"], 0);
    EXPECT_EQ(run.ScriptErrors(),
              (std::vector<std::string>{"linkfall: script line 3: click: control not shown: qa-mode",
                                        "linkfall: script line 4: click: control not shown: qa-play 3"}));
}

TEST_F(TestLevelPickerScenario, PlayNeedsTestModeAndALevelPastTheListPlaysTheLast)
{
    const auto run = Play("wait 1\nclick qa-play 3\nstate\n"
                          "click close\nwait 1\nstate\nquit\n",
                          {"--testing"});
    ASSERT_EQ(run.states.size(), 2u) << run.out << run.err;
    EXPECT_EQ(run.ScriptErrors(),
              std::vector<std::string>{"linkfall: script line 2: click: control not shown: qa-play 3"})
        << "the level field is hidden until test mode is on";
    EXPECT_EQ(run.states[0]["level"], 0);
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array()) << "closed without playing";
    EXPECT_EQ(run.states[1]["level"], 0);

    // The request is 1500, but the expected log line names 1000, so the number is capped before it
    // is compared with the list. The check therefore needs fewer than 1000 levels in the data. The
    // count comes from the first state, and the last level is count - 1.
    const auto far =
        Play("wait 1\nstate\nclick qa-mode\nclick qa-play 1500\nwait 1\nstate\nquit\n", {"--testing"});
    ASSERT_EQ(far.states.size(), 2u) << far.out << far.err;
    const int count = far.states[0]["levelsCount"].get<int>();
    EXPECT_EQ(far.states[1]["level"], count - 1);
    EXPECT_TRUE(Support::LogMentions(far.states[1], "test level 1000 is past the last level; level " +
                                                        std::to_string(count) + " is played"));
}

} // namespace
