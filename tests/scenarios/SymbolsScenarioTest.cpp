/*
 * Drives the whole game with short scripts and checks that the symbols switch survives a restart
 * through the preferences and stays out of the save. SetUp prepares a private data folder once per
 * test, and every run of that test shares the fixture's game object and so its save folder. That
 * sharing is what lets a second run start from what the first one wrote.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

/** The shipped data without lessons, so the settings strip is on screen from the first level. */
class SymbolsScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        // Overwrites the copied file; the temporary stream is closed at the end of the statement,
        // so the file is complete before a run reads it.
        std::ofstream(data / "LevelConfigs.json") << "[]";
    }

    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "4", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
        return run;
    }

    // A file that cannot be opened reads as empty text.
    std::string Read(const char* name)
    {
        std::ifstream in(game.saveDir() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(SymbolsScenario, TheSwitchTurnsTheSymbolsOnAndTheNextStartKeepsThemWithoutTouchingTheSave)
{
    const auto first = Play("wait 0.2\nstate\nclick settings\nwait 0.3\nclick symbols\nstate\nquit\n");
    ASSERT_EQ(first.states.size(), 2u) << first.out;
    EXPECT_EQ(first.states[0]["symbols"], false);
    EXPECT_EQ(first.states[1]["symbols"], true);
    EXPECT_NE(Read("prefs.json").find(R"("symbols":1)"), std::string::npos) << Read("prefs.json");
    EXPECT_EQ(Read("save.json").find("symbols"), std::string::npos) << Read("save.json");

    // The same script again: the first state must already be on, and the click now turns it off.
    const auto second = Play("wait 0.2\nstate\nclick settings\nwait 0.3\nclick symbols\nstate\nquit\n");
    ASSERT_EQ(second.states.size(), 2u) << second.out;
    EXPECT_EQ(second.states[0]["symbols"], true);
    EXPECT_EQ(second.states[1]["symbols"], false);
}

TEST_F(SymbolsScenario, TheSwitchCannotBePressedWhileTheStripIsClosed)
{
    // Calls RunScript directly because Play expects a run without script errors, and this one must
    // produce exactly one.
    const auto run = game.RunScript("wait 0.2\nclick symbols\nstate\nquit\n", {"--data-dir", data.string()});
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_EQ(run.states[0]["symbols"], false);
    ASSERT_EQ(run.ScriptErrors().size(), 1u) << run.err;
    EXPECT_NE(run.ScriptErrors()[0].find("control not shown: symbols"), std::string::npos);
}

} // namespace
