// The player's files as the game finds them after other versions, hand edits, kills and a second
// copy of the game: what can be read is kept, counts stay in range, and one game owns the folder.

#include "support/GameProcess.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

// Reads the whole file as it stands on disk. A file that cannot be opened gives an empty string,
// so the content checks that use it fail instead of throwing.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the game is started.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Both pieces must stand in the same log line, in either order; two lines holding one piece each
// do not count. The state must have a `log` array, since reading a missing key of a const JSON
// object is not allowed.
bool LogHas(const nlohmann::json& state, const std::string& a, const std::string& b)
{
    return std::any_of(state["log"].begin(), state["log"].end(),
                       [&](const nlohmann::json& line)
                       {
                           const std::string text = line.get<std::string>();
                           return text.find(a) != std::string::npos && text.find(b) != std::string::npos;
                       });
}

// The moment of the daily bonus on 1 June 2026 at noon, in ticks.
constexpr const char* kJuneFirstNoonTicks = "639159120000000000";

TEST(SaveScenario, AWronglyTypedValueCostsOnlyThatValue)
{
    struct Case
    {
        const char* name;
        std::string save;
        int bombs;
        // Tells whether the game must report the value in its log and keep the unreadable save
        // beside the new one.
        bool reported;
    };
    // A number written as 4.0 or 1e1 still is a whole number and reads as 4 or 10 with no report.
    // Text cannot be read as a count, so bombs fall back to 15 while the level next to it stays 3.
    const Case cases[] = {
        {"bombs written as a double", R"({"completedLevelsCount":3,"bombsCount":4.0})", 4, false},
        {"bombs with an exponent", R"({"completedLevelsCount":3,"bombsCount":1e1})", 10, false},
        {"bombs as text", R"({"completedLevelsCount":3,"bombsCount":"many"})", 15, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Support::GameProcess game;
        WriteFile(game.saveDir() / "save.json", c.save);

        const Support::GameRun run = game.RunScript("state\nquit\n", {"--seed", "3"});

        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.states.size(), 1u) << run.out;
        EXPECT_EQ(run.states[0]["level"], 3) << "the progress is kept";
        EXPECT_EQ(run.states[0]["bombs"], c.bombs);
        // The first state already holds what start-up wrote.
        EXPECT_EQ(LogHas(run.states[0], "save.json", "\"bombsCount\""), c.reported) << run.states[0]["log"];
        // The `.corrupt` file must appear just for the reported case; a save that could be read
        // must not leave one.
        EXPECT_EQ(std::filesystem::exists(game.saveDir() / "save.json.corrupt"), c.reported);
        if (c.reported)
        {
            // The copy must equal the original text exactly, so nothing the player had is lost
            // when the save is written anew.
            EXPECT_EQ(ReadAll(game.saveDir() / "save.json.corrupt"), c.save);
        }
    }
}

TEST(SaveScenario, TheFirstStateHoldsWhatStartUpWrote)
{
    // The script asks for a state before any `frames` or `wait`, so the lines found in its log can
    // come from start-up alone.
    Support::GameProcess game;
    const Support::GameRun run = game.RunScript("state\nquit\n", {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_TRUE(LogHas(run.states[0], "--------->ads ", "Initialization")) << run.states[0]["log"];
    EXPECT_TRUE(LogHas(run.states[0], "CreatGame", "")) << run.states[0]["log"];
}

TEST(SaveScenario, AStoredRewardTimeOfTheWrongKindKeepsTheRewardIndex)
{
    Support::GameProcess game;
    // The timer is given as a bare number, a kind the game does not accept for it, next to a sound
    // index of 2.
    WriteFile(game.saveDir() / "prefs.json", R"({"reward-timer":638712345678901234,"reward_index":2})");

    const Support::GameRun run = game.RunScript("state\nquit\n", {"--seed", "3"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_EQ(run.states[0]["rewardIndex"], 2);
    EXPECT_TRUE(LogHas(run.states[0], "prefs.json", "\"reward-timer\" is a whole number"))
        << run.states[0]["log"];
    EXPECT_FALSE(LogHas(run.states[0], "prefs.json", "neither")) << run.states[0]["log"];
    // The file is read after the game has ended, so this also covers whatever the run wrote back.
    EXPECT_NE(ReadAll(game.saveDir() / "prefs.json").find(R"("reward_index":2)"), std::string::npos);
}

TEST(SaveScenario, NegativeBombsReadAsNoneAndCannotBeUsed)
{
    Support::GameProcess game;
    WriteFile(game.saveDir() / "save.json", R"({"completedLevelsCount":0,"bombsCount":-5})");

    // Arming a bomb and tapping a ball would blast it if the count let a bomb be used. The states
    // before and after must show the same board.
    const Support::GameRun run =
        game.RunScript("wait 0.2\nstate\nclick bomb\ntap 0 0\nwait 1\nstate\nquit\n", {"--seed", "3"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["bombs"], 0);
    EXPECT_TRUE(LogHas(run.states[0], "save.json", "\"bombsCount\" is -5, below 0")) << run.states[0]["log"];
    EXPECT_EQ(run.states[1]["bombs"], 0);
    EXPECT_EQ(run.states[1]["bombArmed"], false);
    EXPECT_EQ(run.states[1]["board"], run.states[0]["board"]) << "no ball was blasted";
    // The count is corrected in the file as well. The comma ends the number, so a longer one that
    // merely starts the same way does not match.
    EXPECT_NE(ReadAll(game.saveDir() / "save.json").find(R"("bombsCount":0,)"), std::string::npos);
}

TEST(SaveScenario, ADailyBonusOnAFullStockOfBombsStopsAtTheCeiling)
{
    Support::GameProcess game;
    // 2147483647 is the largest 32-bit signed int, so adding the bonus to it unchanged would
    // overflow. The due moment is noon and the run starts at 12:30, which makes the bonus due at
    // once.
    WriteFile(game.saveDir() / "save.json",
              std::string(R"({"completedLevelsCount":0,"bombsCount":2147483647,)") +
                  R"("nextDailyBonusTicks":)" + kJuneFirstNoonTicks + "}");

    const Support::GameRun run = game.RunScript("wait 0.1\nstate\nwait 2\nstate\nquit\n",
                                                {"--seed", "3", "--now", "2026-06-01T12:30:00"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    // The count is already cut to 9999 when the save is read, before the bonus is collected.
    // Collecting it must then leave 9999, not 10000.
    EXPECT_EQ(run.states[0]["bombs"], 9999);
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array({"DailyBonusPopUp"}));
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array()) << "the bonus was collected";
    EXPECT_EQ(run.states[1]["bombs"], 9999);
    EXPECT_NE(ReadAll(game.saveDir() / "save.json").find(R"("bombsCount":9999,)"), std::string::npos);
}

TEST(SaveScenario, TemporariesOfAnInterruptedWriteAreRemovedAtStart)
{
    Support::GameProcess game;
    WriteFile(game.saveDir() / "save.json", R"({"completedLevelsCount":2,"bombsCount":3})");
    // Both temporaries break off in the middle of a key, as a write cut short would leave them.
    // The complete `save.json` beside them must win, which the level of 2 shows.
    WriteFile(game.saveDir() / "save.json.4242.tmp", R"({"completedLevelsCount":2,"bom)");
    WriteFile(game.saveDir() / "prefs.json.4242.tmp", R"({"reward_in)");

    const Support::GameRun run = game.RunScript("state\nquit\n", {"--seed", "3"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_EQ(run.states[0]["level"], 2);
    EXPECT_FALSE(std::filesystem::exists(game.saveDir() / "save.json.4242.tmp"));
    EXPECT_FALSE(std::filesystem::exists(game.saveDir() / "prefs.json.4242.tmp"));
    EXPECT_TRUE(LogHas(run.states[0], "Removed", "save.json.4242.tmp")) << run.states[0]["log"];
}

TEST(SaveScenario, ASecondCopyOnTheSameSaveFolderSaysSoAndStops)
{
    Support::GameProcess game;
    const std::string folder = game.saveDir().string();
    {
        // `--script -` reads commands from standard input, so this copy keeps running and holding
        // the folder until it is told to quit.
        Support::GameSession first({"--headless", "--seed", "3", "--save-dir", folder, "--script", "-"});
        first.Send("state");
        // The answer proves that the first copy is up before the second one starts. Without this
        // wait either copy could reach the folder first.
        ASSERT_TRUE(first.ReadLine().has_value()) << "the first copy runs";

        const Support::GameRun second = game.RunScript("state\nquit\n", {"--seed", "3"});

        EXPECT_NE(second.exitCode, 0);
        EXPECT_TRUE(second.states.empty()) << second.out;
        ASSERT_EQ(second.errorLines.size(), 1u) << second.err;
        EXPECT_EQ(second.errorLines[0],
                  "linkfall: another copy of the game is using the save folder '" + folder + "'");

        first.Send("quit");
        // Waiting for the exit makes sure that the first copy has let go of the folder before the
        // last run tries it.
        EXPECT_EQ(first.Wait(), 0);
    }
    const Support::GameRun after = game.RunScript("state\nquit\n", {"--seed", "3"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.states.size(), 1u) << "the folder is free once the first copy has ended";
}

} // namespace
