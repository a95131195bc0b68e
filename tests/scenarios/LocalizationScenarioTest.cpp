/*
 * Starts the game with a chosen system language and checks the texts on screen, the log and the
 * command line's errors. Texts are compared by their keys in the snapshot, so a test sees what is
 * shown and not only which language is reported. The language can also change while the game is in
 * the background, and the tests look at the state on both sides of the return to the foreground. A
 * rejected option is tested by a direct run, since the scripted helper expects success.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

/** The shipped data; the lesson of the first level names its red balls. */
class LocalizationScenario : public ::testing::Test
{
protected:
    // Takes the arguments by value, so the seed is added to a copy and the caller's list stays as
    // it was.
    Support::GameRun Play(const std::string& script, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.end(), {"--seed", "3"});
        Support::GameRun run = game.RunScript(script, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.ScriptErrors(), std::vector<std::string>{});
        return run;
    }

    Support::GameProcess game;
};

TEST_F(LocalizationScenario, StartedInRussianTheScreenSpeaksRussian)
{
    const auto run = Play("state\nquit\n", {"--lang", "ru"});
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    const nlohmann::json& state = run.states[0];
    EXPECT_EQ(state["language"], "Russian");
    EXPECT_EQ(state["texts"]["tutorial_chain"], "Соедини красные шарики!");
    EXPECT_FALSE(Support::LogMentions(state, "Localization is not found!"));
}

// The language changes while the game is in the background, and half a second passes before the
// first snapshot to show that time alone does not switch the texts. The second snapshot follows
// the foreground command directly.
TEST_F(LocalizationScenario, AChangeToGermanInTheBackgroundSwitchesTheTextsAtTheForeground)
{
    const auto run = Play(R"(background
lang de
wait 0.5
state
foreground
state
quit
)",
                          {"--lang", "ru"});
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["language"], "Russian") << "nothing changes before the game comes back";
    const nlohmann::json& back = run.states[1];
    EXPECT_EQ(back["language"], "German");
    EXPECT_EQ(back["texts"]["tutorial_chain"], "Verbinde die roten Kugeln!");
    EXPECT_TRUE(Support::LogHasLine(back, "App focused"));
    EXPECT_TRUE(Support::LogHasLine(back, "System Language is - German,   Current : Russian"));
    EXPECT_TRUE(Support::LogHasLine(back, "System language was changed! Last : Russian,  Current : German"));
}

// The code sw is well formed, so the game starts, but it has no texts. The shown language falls
// back to English while the system language reads Unknown, so the two differ when the game returns
// and a change is logged although the texts stay English.
TEST_F(LocalizationScenario, ALanguageWithoutTextsShowsEnglishAndFindsItChangedAtEveryForeground)
{
    const auto run = Play("state\nbackground\nforeground\nstate\nquit\n", {"--lang", "sw"});
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["language"], "English");
    EXPECT_EQ(run.states[0]["texts"]["tutorial_chain"], "Connect the red balls!");
    EXPECT_TRUE(Support::LogHasLine(run.states[1], "System Language is - Unknown,   Current : English"));
    EXPECT_TRUE(Support::LogHasLine(run.states[1],
                                    "System language was changed! Last : English,  Current : Unknown"));
    EXPECT_EQ(run.states[1]["language"], "English");
}

// Play would fail on the exit code of 2 expected here, so the game is run directly.
TEST_F(LocalizationScenario, ACodeThatIsNotALanguageIsABadOption)
{
    for (const char* code : {"../ru", "ru/../../etc", "r", "ru.UTF-8"})
    {
        const auto run = game.Run({"--headless", "--lang", code});
        EXPECT_EQ(run.exitCode, 2) << code;
        // Compares the whole error output, so an extra line would fail the test as well as a
        // changed message.
        EXPECT_EQ(run.err, std::string("linkfall: --lang: '") + code +
                               "' is not a language code (letters, e.g. ru or pt-BR)\n");
    }
}

TEST_F(LocalizationScenario, ThePopupsAndTheSettingsStripAreInTheLanguageToo)
{
    const std::filesystem::path data = Support::CopyShippedData(game.workDir());
    // With one ball colour, any two neighbours connect, so the chain below needs no knowledge of
    // the board.
    Support::WriteOneColourBalls(data);
    std::ofstream(data / "LevelConfigs.json") << "[]";
    std::ofstream(data / "LevelsData" / "LevelsData.json")
        << R"([{"moves": 3, "target": 2}, {"moves": 3, "target": 2}])";
    // The second click closes the settings strip before the move. The chain of two balls then
    // meets the target of 2 and brings up the popup for the second snapshot.
    const auto run = Play(R"(click settings
wait 1
state
click settings
wait 1
chain 0 0 0 1
wait 1.5
state
quit
)",
                          {"--lang", "de", "--data-dir", data.string()});
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    const nlohmann::json& texts = run.states[0]["texts"];
    EXPECT_EQ(texts["level_caption"], "LEVEL");
    EXPECT_EQ(texts["moves_caption"], "ZÜGE") << "upper-cased after lookup";
    EXPECT_EQ(texts["settings_music"], "Musik");
    EXPECT_EQ(texts["settings_share"], "Teilen");
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"LevelCompletePopUp"}));
    EXPECT_EQ(run.states[1]["texts"]["level_complete_title"], "Level geschafft!");
    EXPECT_EQ(run.states[1]["texts"]["level_complete_message"], "Super gemacht!");
}

} // namespace
