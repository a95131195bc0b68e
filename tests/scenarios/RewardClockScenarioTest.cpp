/*
 * Starts the game several times on one save folder with the clock set by `--now`, and checks what
 * the reward countdown and the daily bonus do when that clock jumps. A first run collects the
 * reward series or schedules the bonus, and a later run at another moment reads what was saved.
 * The script's `state` commands yield the JSON states that the checks index in order, so a `state`
 * added to a script shifts the indices after it.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

/** The shipped data without tutorials and a level list of one classic level; runs share one save folder. */
class RewardClockScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        std::ofstream(data / "LevelConfigs.json") << "[]";
        std::ofstream(data / "LevelsData" / "LevelsData.json") << R"([{"moves": 5, "target": 500}])";
    }

    // The runs of one test share the fixture's `game`, so what one run saves the next one finds.
    // The exit code is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    Support::GameRun Play(const std::string& script, const std::string& now)
    {
        Support::GameRun run =
            game.RunScript(script, {"--seed", "3", "--data-dir", data.string(), "--now", now});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    static constexpr const char* kCollectSeries =
        "wait 0.5\nads reward\nclick rewards\nwait 1\nclick collect 1\n"
        "wait 2\nclick collect 2\nwait 2\nclick collect 3\nwait 2\n";

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(RewardClockScenario, ARestartWithTheClockADayBackLeavesAtMostThreeHours)
{
    // The series ends shortly after 09:00 on 2 June, so its three hours run to about 12:00 that
    // day. Seen from 09:00 on 1 June that is 27 hours, which must be cut to 10800 seconds.
    Play(std::string(kCollectSeries) + "quit\n", "2026-06-02T09:00:00");
    const auto back = Play("wait 0.1\nstate\nquit\n", "2026-06-01T09:00:00");
    ASSERT_EQ(back.states.size(), 1u) << back.out;
    EXPECT_EQ(back.states[0]["rewardTimer"]["completed"], false);
    EXPECT_NEAR(back.states[0]["rewardTimer"]["left"].get<double>(), 10800.0, 2.0) << "not 27 hours";

    // From there the countdown runs by the wall clock again: three hours later the series is back.
    const auto later = Play("wait 0.1\nstate\nquit\n", "2026-06-01T12:00:30");
    ASSERT_EQ(later.states.size(), 1u) << later.out;
    // The shortened countdown runs from 09:00:00 to about 12:00:00, so a start at 12:00:30 is just
    // past its end.
    EXPECT_EQ(later.states[0]["rewardTimer"]["completed"], true);
}

TEST_F(RewardClockScenario, AClockOnceSetTo2099LeavesNeitherCountdownNorDailyBonusStuck)
{
    Play(std::string(kCollectSeries) + "quit\n", "2099-01-01T09:00:00");
    const auto back = Play("wait 0.1\nstate\nquit\n", "2026-06-01T09:00:00");
    ASSERT_EQ(back.states.size(), 1u) << back.out;
    EXPECT_NEAR(back.states[0]["rewardTimer"]["left"].get<double>(), 10800.0, 2.0);
    const int bombs = back.states[0]["bombs"].get<int>();

    // The bonus once due at noon of 2099 is now due at today's noon.
    const auto noon = Play("wait 0.1\nstate\nwait 2\nstate\nquit\n", "2026-06-01T12:30:00");
    ASSERT_EQ(noon.states.size(), 2u) << noon.out;
    EXPECT_EQ(noon.states[0]["popups"], nlohmann::json::array({"DailyBonusPopUp"}));
    EXPECT_EQ(noon.states[1]["bombs"], bombs + 1);
    EXPECT_EQ(noon.states[1]["rewardTimer"]["completed"], true);
}

TEST_F(RewardClockScenario, APlayerWhoPlaysThroughNoonGetsTheBonusAtTheNextLevel)
{
    // The first start schedules today's noon.
    Play("wait 0.5\nquit\n", "2026-06-01T11:00:00");
    // The run starts at 11:59:00 and `clock 3600` takes it to about 12:59, past the scheduled
    // noon, while the level is still open. The first replay brings the popup, the second must not.
    const auto run = Play("wait 0.5\nstate\nclock 3600\nwait 1\nstate\nclick replay\nwait 0.1\nstate\n"
                          "wait 2\nstate\nclick replay\nwait 2\nstate\nquit\n",
                          "2026-06-01T11:59:00");
    ASSERT_EQ(run.states.size(), 5u) << run.out << run.err;
    const int bombs = run.states[0]["bombs"].get<int>();
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array()) << "nothing in the middle of a level";
    EXPECT_EQ(run.states[2]["popups"], nlohmann::json::array({"DailyBonusPopUp"}));
    EXPECT_EQ(run.states[3]["bombs"], bombs + 1);
    EXPECT_EQ(run.states[4]["bombs"], bombs + 1) << "one bonus per noon";
    EXPECT_EQ(run.states[4]["popups"], nlohmann::json::array());
}

TEST_F(RewardClockScenario, ALevelLostAfterNoonBringsTheBonusWithItsReplay)
{
    // A two-second time challenge is lost whatever the board holds.
    std::ofstream(data / "LevelsData" / "LevelsData.json")
        << R"([{"type": "time", "time": 2, "target": 500}])";
    Play("wait 0.5\nquit\n", "2026-06-01T11:00:00");
    // `clock 120` moves 11:59 to about 12:01, so the bonus is due by the time the level is lost.
    // The lose popup comes first and the bonus popup follows it.
    const auto run = Play("wait 0.5\nstate\nclock 120\nwait 2\nstate\nwait 1\nstate\nwait 3\nstate\nquit\n",
                          "2026-06-01T11:59:00");
    ASSERT_EQ(run.states.size(), 4u) << run.out << run.err;
    const int bombs = run.states[0]["bombs"].get<int>();
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"LevelLosePopUp"}));
    EXPECT_EQ(run.states[2]["popups"], nlohmann::json::array({"DailyBonusPopUp"}));
    const auto& after = run.states[3];
    EXPECT_EQ(after["bombs"], bombs + 1);
    EXPECT_EQ(after["popups"], nlohmann::json::array());
    EXPECT_EQ(after["inLevelEnd"], false) << "the replayed level is being played";
}

} // namespace
