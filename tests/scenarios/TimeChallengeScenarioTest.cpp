// The time challenge's clock, played through the driver: it only runs while the player can play.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Level ids: 0 a two-second challenge that cannot be won, 1 a three-second one won by one chain,
// 2 (the last) a two-second one won by one chain.
constexpr const char* kLevels = R"([
    {"type": "time", "time": 2, "target": 50},
    {"type": "time", "time": 3, "target": 2},
    {"type": "time", "time": 2, "target": 2}
])";

/** The shipped data with one ball colour (every neighbour is a chain), no special levels, the levels above.
 */
class TimeChallengeScenario : public ::testing::Test
{
protected:
    // The copy must come first, since the three writes after it replace files inside the copied
    // folder.
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        Support::WriteOneColourBalls(data);
        std::ofstream(data / "LevelConfigs.json") << "[]";
        std::ofstream(data / "LevelsData" / "LevelsData.json") << kLevels;
    }

    // Call this before Play: the game starts on the level whose zero-based id equals the number of
    // completed levels, so SaveAt(1) starts the three-second challenge.
    void SaveAt(int level)
    {
        std::ofstream(game.saveDir() / "save.json")
            << R"({"completedLevelsCount":)" << level
            << R"(,"bombsCount":5,"isMusicOn":true,"isSoundsOn":true,"isNotificationsOn":true})";
    }

    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "3", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    /** a state line every tenth of a second for that many seconds */
    static std::string Poll(double seconds)
    {
        // Poll(3.0) gives 30 pairs of wait and state; a fraction of a tenth is cut off.
        std::string script;
        for (int i = 0; i < static_cast<int>(seconds * 10.0); ++i)
        {
            script += "wait 0.1\nstate\n";
        }
        return script;
    }

    static bool Covered(const nlohmann::json& state) { return !state["popups"].empty(); }

    static double TimeLeft(const nlohmann::json& state) { return state["timeLeft"].get<double>(); }

    /** the first polled state of that level with no popup over the board, or null */
    static const nlohmann::json* FirstPlayable(const Support::GameRun& run, std::size_t from, int level)
    {
        // The result points into the run's own states, so the run has to outlive it. The search
        // starts at from, which lets a caller skip states recorded before the popup it is
        // interested in.
        for (std::size_t i = from; i < run.states.size(); ++i)
        {
            if (!Covered(run.states[i]) && run.states[i]["level"] == level &&
                run.states[i]["inLevelEnd"] == false)
            {
                return &run.states[i];
            }
        }
        return nullptr;
    }

    // Looks for the text as a part of any log line in any recorded state, so it covers no more
    // than what the states captured.
    static bool LogHas(const Support::GameRun& run, const std::string& text)
    {
        return std::any_of(run.states.begin(), run.states.end(),
                           [&](const nlohmann::json& state)
                           {
                               return std::any_of(
                                   state["log"].begin(), state["log"].end(),
                                   [&](const nlohmann::json& line)
                                   { return line.get<std::string>().find(text) != std::string::npos; });
                           });
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(TimeChallengeScenario, AfterALossTheReplayedLevelsClockWaitsForTheLosePopUpToGo)
{
    SaveAt(0);
    // The first state comes at 2.1 seconds, just after the two-second clock has run out, when the
    // lose popup is up. The 30 polled states then follow the popup until it has gone.
    const auto run = Play("wait 2.1\nstate\n" + Poll(3.0) + "quit\n");
    ASSERT_GE(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array({"LevelLosePopUp"}));
    for (const auto& state : run.states)
    {
        // A covered state with no time left still belongs to the lost level; time above zero means
        // the level has been rebuilt under the popup.
        if (Covered(state) && TimeLeft(state) > 0.0)
        {
            EXPECT_EQ(TimeLeft(state), 2.0) << "the rebuilt level under the popup keeps its whole time";
        }
    }
    const nlohmann::json* playable = FirstPlayable(run, 1, 0);
    ASSERT_NE(playable, nullptr) << run.out;
    // Polls are a tenth of a second apart, so the first playable state may have lost about 0.1 of
    // its 2 seconds. The bound of 1.85 leaves 0.05 more for frame steps; a clock that ran under
    // the popup would fall below it.
    EXPECT_GT(TimeLeft(*playable), 1.85) << "the clock starts when the board can be played";
}

TEST_F(TimeChallengeScenario, AfterAWinTheNextLevelsClockWaitsForTheLevelCompletePopUpToGo)
{
    SaveAt(1);
    // The chain joins two neighbouring cells, which meets level 1's target of 2 and wins it at
    // once.
    const auto run = Play("wait 0.1\nchain 0 0 0 1\n" + Poll(6.0) + "quit\n");
    const auto celebrated =
        std::find_if(run.states.begin(), run.states.end(),
                     [](const nlohmann::json& state)
                     { return state["popups"] == nlohmann::json::array({"LevelCompletePopUp"}); });
    ASSERT_NE(celebrated, run.states.end()) << run.out;
    // Searching from the celebration onwards for level 2 finds the first moment the next level can
    // be played.
    const nlohmann::json* playable =
        FirstPlayable(run, static_cast<std::size_t>(celebrated - run.states.begin()), 2);
    ASSERT_NE(playable, nullptr) << run.out;
    EXPECT_GT(TimeLeft(*playable), 1.85);
}

TEST_F(TimeChallengeScenario, TheClockStandsStillUnderTheRewardsPopUpAndInTheBackground)
{
    SaveAt(1);
    const auto run = Play(R"(wait 0.5
state
click rewards
wait 5
state
click close
wait 1
state
background
wait 5
state
foreground
wait 0.5
state
quit
)");
    ASSERT_EQ(run.states.size(), 5u) << run.out;
    const double before = TimeLeft(run.states[0]);
    // Three seconds less the half second waited leaves 2.5; the tolerance allows for a frame step.
    EXPECT_NEAR(before, 2.5, 0.02);
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"RewardsPopUp"}));
    // Compared exactly: five seconds pass under the popup, longer than the whole level, and the
    // clock may not move at all.
    EXPECT_EQ(TimeLeft(run.states[1]), before) << "the rewards popup covers the board";
    const double closed = TimeLeft(run.states[2]);
    EXPECT_LT(closed, before);
    // One second is waited after the close click, but the popup needs part of it to go, so less
    // than a full second is lost.
    EXPECT_GT(closed, before - 1.0) << "only the time after the popup went counts";
    EXPECT_EQ(TimeLeft(run.states[3]), closed) << "no time passes while the app is away";
    EXPECT_NEAR(TimeLeft(run.states[4]), closed - 0.5, 0.02);
    EXPECT_EQ(run.states[4]["inLevelEnd"], false);
}

TEST_F(TimeChallengeScenario, NothingEndsTheReplayedLastLevelWhileTheGameCompletePopUpIsShown)
{
    SaveAt(2);
    // Level 2 is the last one, so winning it brings up the game complete popup. The waits of 4 and
    // 10 seconds are far longer than the level's 2, so a clock running underneath would have ended
    // the replay before the second state.
    const auto run = Play(
        "wait 0.1\nchain 0 0 0 1\nwait 4\nstate\nwait 10\nstate\nclick gc-replay\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 3u) << run.out;
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(run.states[i]["popups"], nlohmann::json::array({"GameCompletePopUp"})) << i;
        EXPECT_EQ(run.states[i]["inLevelEnd"], false) << i;
        EXPECT_EQ(TimeLeft(run.states[i]), 2.0) << i;
    }
    EXPECT_EQ(run.states[2]["popups"], nlohmann::json::array());
    EXPECT_EQ(run.states[2]["level"], 2);
    // The popup takes part of the one-second wait to leave, so more than 1 of the 2 seconds must
    // remain.
    EXPECT_GT(TimeLeft(run.states[2]), 1.0) << "the replay gets its whole time once the popup has gone";
    EXPECT_FALSE(LogHas(run, "LevelLosePopUp"));
}

TEST_F(TimeChallengeScenario, AChainHeldWhenTheTimeRunsOutIsNotCollected)
{
    SaveAt(0);
    // Three balls are held at 1.5 seconds, and the 0.7 wait takes the level past its 2 seconds.
    // The later move and release must then neither extend nor collect the chain. The target of 50
    // keeps these few balls from winning the level.
    const auto run = Play(R"(wait 1.5
press 0 0
move 0 1
move 0 2
state
wait 0.7
move 0 3
release
frames 2
state
quit
)");
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["selection"].size(), 3u) << run.out;
    const auto& lost = run.states[1];
    EXPECT_EQ(lost["popups"], nlohmann::json::array({"LevelLosePopUp"}));
    EXPECT_EQ(lost["inLevelEnd"], true);
    EXPECT_EQ(lost["collected"], 0) << "the lost level counts nothing more";
    EXPECT_TRUE(lost["selection"].empty());
    EXPECT_FALSE(LogHas(run, "Get Balls"));
}

} // namespace
