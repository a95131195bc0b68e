#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

/** The shipped data without lessons, so the whole game screen answers from the first level. */
class KeyboardScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        std::ofstream(data / "LevelConfigs.json") << "[]";
    }

    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "3", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(KeyboardScenario, KeysDoWhatTheirButtonsDo)
{
    const auto run = Play(R"(wait 0.5
key b
state
key b
state
key m
state
click rewards
wait 1
state
key b
key escape
wait 1
state
key f11
key f12
state
quit
)");
    ASSERT_EQ(run.states.size(), 6u) << run.out;
    EXPECT_EQ(run.states[0]["bombArmed"], true);
    EXPECT_EQ(run.states[1]["bombArmed"], false);
    EXPECT_EQ(run.states[2]["music"], false);
    EXPECT_EQ(run.states[3]["popups"], nlohmann::json::array({"RewardsPopUp"}));
    // The popup covers the bomb button, so B cannot reach it; Escape closes the popup.
    EXPECT_EQ(run.states[4]["bombArmed"], false);
    EXPECT_EQ(run.states[4]["popups"], nlohmann::json::array());
    EXPECT_EQ(run.states[5]["bombs"], run.states[0]["bombs"]);
    EXPECT_EQ(run.ScriptErrors(), std::vector<std::string>{});
}

} // namespace
