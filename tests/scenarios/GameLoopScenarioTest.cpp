/*
 * Plays whole levels from start to win or loss in the real game and checks the printed states and
 * the save file left behind. The fixture prepares a small data set before each test; a test may
 * then write a save to choose the level, plays one or more scripts, and reads the results. Runs in
 * one test share the save folder, so a second run resumes from what the first one stored. The
 * waits in the scripts are tuned to the popups, so a change to their timing can move a state to
 * the wrong side of a transition.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Level ids: 0 classic won by one chain, 1 classic lost by its one move, 2 a one-second time
// challenge, 3 (the last) a colour challenge of two red balls.
constexpr const char* kLevels = R"([
    {"moves": 1, "target": 2},
    {"moves": 1, "target": 10},
    {"type": "time", "time": 1, "target": 50},
    {"type": "color", "moves": 2, "targets": {"Red": 2}}
])";

/** A game process over the shipped data with one ball colour (every neighbour is a chain), no special
 *  levels and the small level list above. */
class GameLoopScenario : public ::testing::Test
{
protected:
    // The copy comes first, since the later steps overwrite files inside it. GoogleTest builds a
    // new fixture for each test, so these edits do not carry over.
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        Support::WriteOneColourBalls(data);
        std::ofstream(data / "LevelConfigs.json") << "[]";
        std::ofstream(data / "LevelsData" / "LevelsData.json") << kLevels;
    }

    // Starts a new game over the same data and save folder each time. The exit code is checked
    // with EXPECT because an ASSERT cannot be used in a function that returns a value; the caller
    // gets the run either way.
    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "3", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    // The count of completed levels is also the id of the level the game opens, so SaveAt(1)
    // starts level 1. It has to come before Play, and it replaces any save that an earlier run
    // left.
    void SaveAt(int level)
    {
        std::ofstream(game.saveDir() / "save.json")
            << R"({"completedLevelsCount":)" << level
            << R"(,"bombsCount":5,"isMusicOn":true,"isSoundsOn":true,"isNotificationsOn":true})";
    }

    // Gives an empty string when there is no save. The tests call it after Play has returned, when
    // the game has ended.
    std::string SavedText()
    {
        std::ifstream in(game.saveDir() / "save.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static nlohmann::json Names(std::initializer_list<const char*> names)
    {
        // Starts as an explicit array, so that Names({}) is [] and matches an empty popup list; a
        // default JSON value would be null and would not.
        nlohmann::json list = nlohmann::json::array();
        for (const char* name : names)
        {
            list.push_back(name);
        }
        return list;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(GameLoopScenario, AFirstStartShowsTheFirstClassicLevelWithTheDefaultRecord)
{
    const auto run = Play("wait 0.1\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    const auto& state = run.states[0];
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["levelsCount"], 4);
    EXPECT_EQ(state["mode"], "Classic");
    EXPECT_EQ(state["moves"], 1);
    EXPECT_EQ(state["target"], 2);
    EXPECT_EQ(state["collected"], 0);
    // No save was written, so this is the default 15 and not the 5 that SaveAt stores.
    EXPECT_EQ(state["bombs"], 15);
    EXPECT_EQ(state["inLevelEnd"], false);
    EXPECT_EQ(state["views"], Names({"GameView"}));
    EXPECT_EQ(state["popups"], Names({}));
    EXPECT_EQ(state["music"], true);
    EXPECT_EQ(state["sounds"], true);
    EXPECT_EQ(state["notifications"], true);
}

TEST_F(GameLoopScenario, WinsAClassicLevelAndAfterARestartResumesAtTheNextLevel)
{
    const auto won = Play(R"(wait 0.1
chain 0 0 0 1
wait 1
state
wait 3
state
quit
)");
    ASSERT_EQ(won.states.size(), 2u) << won.out;
    // The chain takes two balls, which is the whole target of level 0, with its single move. One
    // second later the result popup is up; three seconds after that the next level is on.
    EXPECT_EQ(won.states[0]["inLevelEnd"], true);
    EXPECT_EQ(won.states[0]["popups"], Names({"LevelCompletePopUp"}));
    EXPECT_EQ(won.states[0]["collected"], 2);
    EXPECT_EQ(won.states[1]["level"], 1);
    EXPECT_EQ(won.states[1]["target"], 10);
    EXPECT_EQ(won.states[1]["popups"], Names({}));
    EXPECT_EQ(won.states[1]["inLevelEnd"], false);

    // The second game finds the save of the first, so it opens level 1 without a call to SaveAt.
    const auto resumed = Play("wait 0.1\nstate\nquit\n");
    ASSERT_EQ(resumed.states.size(), 1u) << resumed.out;
    EXPECT_EQ(resumed.states[0]["level"], 1);
    EXPECT_EQ(resumed.states[0]["moves"], 1);
}

TEST_F(GameLoopScenario, LosesAClassicLevelByMovesAndPlaysItAgain)
{
    // Level 1 wants ten balls in one move, so a chain of two uses up the moves at 2 of 10 and
    // loses.
    SaveAt(1);
    const auto run = Play(R"(wait 0.1
chain 0 0 0 1
wait 1
state
wait 2
state
quit
)");
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["inLevelEnd"], true);
    EXPECT_EQ(run.states[0]["popups"], Names({"LevelLosePopUp"}));
    EXPECT_EQ(run.states[0]["moves"], 0);
    EXPECT_EQ(run.states[1]["level"], 1);
    EXPECT_EQ(run.states[1]["moves"], 1);
    EXPECT_EQ(run.states[1]["collected"], 0);
    EXPECT_EQ(run.states[1]["popups"], Names({}));
}

TEST_F(GameLoopScenario, TheNextBoardTakesAChainOnceTheResultPopUpHasSlidOffIt)
{
    // At these moments the result popup has left the popup list and slid off the screen, while its
    // leaving slide (and fade) still runs: the board shows uncovered and takes the chain, unless the
    // game-complete popup is about to cover the replayed last level.
    struct Case
    {
        const char* name;
        int level;
        // Seconds as text, put into the script's wait command as they stand.
        const char* afterEnd;
        int nextLevel;
        int movesBefore;
        bool takesTheChain;
    };
    for (const Case& c :
         {Case{"after a win", 0, "2.85", 1, 1, true}, Case{"after a loss", 1, "2.5", 1, 1, true},
          Case{"after the last win", 3, "2.85", 3, 2, false}})
    {
        SCOPED_TRACE(c.name);
        // The cases share one save folder and a won level moves the record on, so the save is set
        // again for each case.
        SaveAt(c.level);
        const auto run = Play(std::string("wait 0.1\nchain 0 0 0 1\nwait ") + c.afterEnd +
                              "\nstate\npress 1 0\nmove 1 1\nstate\nrelease\nstate\nwait 1\nstate\nquit\n");
        ASSERT_EQ(run.states.size(), 4u) << run.out;
        EXPECT_EQ(run.states[0]["popups"], Names({}));
        EXPECT_EQ(run.states[0]["level"], c.nextLevel);
        EXPECT_EQ(run.states[0]["moves"], c.movesBefore);
        // The path is the same in each case; when the board refuses it, the selection stays empty.
        const auto selected =
            c.takesTheChain ? nlohmann::json::parse("[[1, 0], [1, 1]]") : nlohmann::json::array();
        EXPECT_EQ(run.states[1]["selection"], selected);
        // A chain that is taken costs its move by the time of release: 1 becomes 0 after a win or
        // a loss, while the replayed last level keeps its 2.
        EXPECT_EQ(run.states[2]["moves"], c.takesTheChain ? c.movesBefore - 1 : c.movesBefore);
        if (!c.takesTheChain)
        {
            EXPECT_EQ(run.states[3]["popups"], Names({"GameCompletePopUp"}));
            EXPECT_EQ(run.states[3]["inLevelEnd"], false);
        }
    }
}

TEST_F(GameLoopScenario, LosesATimeChallengeWhenItsTimeRunsOut)
{
    SaveAt(2);
    // The second state comes 1.2 seconds into the script, past the one-second limit. At the first,
    // about 0.9 seconds are left, and the check for more than 0.8 leaves room for small
    // differences.
    const auto run = Play("wait 0.1\nstate\nwait 1.1\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["mode"], "TimeChallenge");
    EXPECT_EQ(run.states[0]["target"], 50);
    EXPECT_GT(run.states[0]["timeLeft"].get<double>(), 0.8);
    EXPECT_EQ(run.states[0]["inLevelEnd"], false);
    EXPECT_EQ(run.states[1]["inLevelEnd"], true);
    EXPECT_EQ(run.states[1]["popups"], Names({"LevelLosePopUp"}));
    EXPECT_EQ(run.states[1]["level"], 2);
}

TEST_F(GameLoopScenario, WinsTheLastColourChallengeAndTheGameCompletePopUpWaitsForTheReplayButton)
{
    SaveAt(3);
    const auto run = Play(R"(wait 0.1
state
chain 0 0 0 1
wait 1
state
wait 3
state
wait 5
state
click gc-rate
click gc-share
click gc-replay
wait 1
state
quit
)");
    ASSERT_EQ(run.states.size(), 5u) << run.out;
    EXPECT_EQ(run.states[0]["mode"], "ColorChallenge");
    // A pair that begins with a string makes a JSON object, so this is {"Red": 2}.
    EXPECT_EQ(run.states[0]["colorTargets"], nlohmann::json({{"Red", 2}}));
    EXPECT_EQ(run.states[0]["moves"], 2);
    // The chain of two red balls brings the count left from 2 to 0, which wins the level.
    EXPECT_EQ(run.states[1]["colorTargets"], nlohmann::json({{"Red", 0}}));
    EXPECT_EQ(run.states[1]["popups"], Names({"LevelCompletePopUp"}));
    EXPECT_EQ(run.states[1]["level"], 3);
    EXPECT_EQ(run.states[2]["popups"], Names({"GameCompletePopUp"}));
    // Five more seconds change nothing: the popup does not close by itself.
    EXPECT_EQ(run.states[3]["popups"], Names({"GameCompletePopUp"}));
    EXPECT_EQ(run.states[4]["popups"], Names({}));
    EXPECT_EQ(run.states[4]["level"], 3);
    EXPECT_EQ(run.states[4]["colorTargets"], nlohmann::json({{"Red", 2}}));
    // A click on a control that is not shown is a script error, so an empty list means that all
    // three buttons took their clicks.
    EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
    // The count stays at 3 after the last level is won, not 4, so it still names a level in the
    // list.
    EXPECT_NE(SavedText().find(R"("completedLevelsCount":3)"), std::string::npos) << SavedText();
}

TEST_F(GameLoopScenario, TheGameCompleteButtonsAreRefusedWhileThePopUpIsNotShown)
{
    const auto run = Play("wait 0.1\nclick gc-replay\nclick close\nstate\nquit\n");
    const auto errors = run.ScriptErrors();
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_EQ(errors[0], "linkfall: script line 2: click: control not shown: gc-replay");
    EXPECT_EQ(errors[1], "linkfall: script line 3: click: control not shown: close");
    EXPECT_EQ(run.states.size(), 1u);
}

TEST_F(GameLoopScenario, TheSettingsStripSwitchesAreReportedAndKeptAfterQuitting)
{
    // There is no save, so the three switches start on and one click each turns them off. The wait
    // comes between opening the strip and using its switches.
    const auto run = Play(R"(wait 0.1
click settings
wait 0.5
click music
click sounds
click notifications
state
quit
)");
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
    EXPECT_EQ(run.states[0]["music"], false);
    EXPECT_EQ(run.states[0]["sounds"], false);
    EXPECT_EQ(run.states[0]["notifications"], false);
    // Matches the three keys side by side, so it depends on the order in which the save writes
    // them and on there being no spaces.
    EXPECT_NE(SavedText().find(R"("isMusicOn":false,"isSoundsOn":false,"isNotificationsOn":false)"),
              std::string::npos)
        << SavedText();
}

TEST_F(GameLoopScenario, GoingToTheBackgroundWritesTheRecordAndTheGameGoesOnAfterwards)
{
    const auto run = Play(R"(wait 0.1
click bomb
tap 3 3
background
foreground
wait 1
state
quit
)");
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    // One of the default 15 bombs is spent, and the count is still 14 after the game has returned
    // from the background.
    EXPECT_EQ(run.states[0]["bombs"], 14);
    EXPECT_NE(SavedText().find(R"("bombsCount":14)"), std::string::npos) << SavedText();
}

} // namespace
