/*
 * Plays the rewards flow through the real game: open the popup, press a collect button, watch or
 * miss a video, and compare bombs, reward index, countdown and popups before and after. `ads` sets
 * how the next videos end, and that mode stays until the script changes it. The first state of a
 * script usually serves as the baseline, so the payouts are checked as differences from it. Tests
 * that call `Play` more than once rely on the save folder kept by the fixture.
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

/** The shipped data without tutorials (so the rewards button shows on the first level) and the
 *  shipped payouts of 1, 2 and 3 bombs. */
class RewardsScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        std::ofstream(data / "LevelConfigs.json") << "[]";
        std::ofstream(data / "LevelsData" / "LevelsData.json") << R"([{"moves": 5, "target": 500}])";
    }

    // `now` is the moment at which the game's clock starts; scripted waits and `clock` commands
    // move it on from there. With the default, a test needs to name a time just for its later
    // starts.
    Support::GameRun Play(const std::string& script, const std::string& now = "2026-06-01T09:00:00")
    {
        Support::GameRun run =
            game.RunScript(script, {"--seed", "3", "--data-dir", data.string(), "--now", now});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(RewardsScenario, WatchingVideosPaysTheSeriesAndTheLastRewardStartsTheCountdown)
{
    // The seven states are, in order: the start, the open popup, after a press on the second
    // reward too early, after the first reward, after the whole series, after a press during the
    // countdown, and an hour later.
    const auto run = Play("wait 0.5\nstate\n"
                          "click rewards\nwait 1\nstate\n"
                          "ads reward\nclick collect 2\nstate\n"
                          "click collect 1\nwait 2\nstate\n"
                          "click collect 2\nwait 2\nclick collect 3\nwait 2\nstate\n"
                          "click rewards\nwait 1\nclick collect 1\nstate\n"
                          "clock 3600\nbackground\nforeground\nwait 0.1\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 7u) << run.out << run.err;
    const auto& first = run.states[0];
    EXPECT_EQ(first["rewardIndex"], 0);
    EXPECT_EQ(first["rewardTimer"]["completed"], true) << "a first run offers the series at once";
    const int bombs = first["bombs"].get<int>();

    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"RewardsPopUp"}));
    EXPECT_EQ(run.states[2]["bombs"], bombs) << "the second reward is not offered yet";
    EXPECT_EQ(run.states[2]["popups"], nlohmann::json::array({"RewardsPopUp"}));

    EXPECT_EQ(run.states[3]["bombs"], bombs + 1);
    // The index counts from 0 and names the reward offered next, so after the first payout it is
    // 1. After the third it is back at 0.
    EXPECT_EQ(run.states[3]["rewardIndex"], 1);
    EXPECT_EQ(run.states[3]["popups"], nlohmann::json::array({"RewardsPopUp"}));

    const auto& afterSeries = run.states[4];
    // The whole series pays 1 + 2 + 3 = 6 bombs.
    EXPECT_EQ(afterSeries["bombs"], bombs + 6);
    EXPECT_EQ(afterSeries["rewardIndex"], 0);
    EXPECT_EQ(afterSeries["rewardTimer"]["completed"], false);
    // The three hours are 10800 seconds. The countdown started within the last `wait 2`, so a
    // second or so has already gone.
    EXPECT_NEAR(afterSeries["rewardTimer"]["left"].get<double>(), 10799.0, 1.0);
    EXPECT_EQ(afterSeries["popups"], nlohmann::json::array());

    EXPECT_EQ(run.states[5]["bombs"], bombs + 6) << "nothing is collectable while the countdown runs";

    // 10800 - 3600 - 4 = 7196: an hour from `clock 3600`, and about four seconds for the waits
    // since the last reward was collected. The margin of 2 absorbs the exact moment at which it
    // was paid.
    EXPECT_NEAR(run.states[6]["rewardTimer"]["left"].get<double>(), 10800.0 - 3600.0 - 4.0, 2.0)
        << "the clock moved the countdown on";
    // Only the press during the countdown is refused: the reward not yet offered is a button that alerts.
    const auto errors = run.ScriptErrors();
    ASSERT_EQ(errors.size(), 1u) << run.err;
    EXPECT_NE(errors[0].find("line 19"), std::string::npos) << errors[0];
}

TEST_F(RewardsScenario, AClosedOrMissingVideoKeepsTheSameRewardOffered)
{
    // The script goes through the flow twice, with a video closed early and with no video to be
    // had. Both must leave the first reward on offer, which is why the second round can press
    // `collect 1` again.
    const auto run = Play("wait 0.5\nstate\n"
                          "ads close\nclick rewards\nwait 1\nclick collect 1\nwait 2\nstate\n"
                          "ads nofill\nclick rewards\nwait 1\nclick collect 1\nwait 2\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 3u) << run.out << run.err;
    const int bombs = run.states[0]["bombs"].get<int>();
    // State 0 is the baseline, so the comparison begins at 1.
    for (std::size_t i = 1; i < run.states.size(); ++i)
    {
        EXPECT_EQ(run.states[i]["bombs"], bombs);
        EXPECT_EQ(run.states[i]["rewardIndex"], 0);
        EXPECT_EQ(run.states[i]["popups"], nlohmann::json::array()) << "the loading popup closed";
    }
}

TEST_F(RewardsScenario, AVideoThatCannotBeHadSaysSoForAFewSecondsAndThePlayerCanTryAgain)
{
    constexpr const char* kNotice = "no_video_notice";
    // The three modes run on the same save folder. That works because a failed video pays nothing,
    // so each mode finds the first reward still on offer.
    for (const std::string mode : {"nofill", "showfail", "close"})
    {
        SCOPED_TRACE(mode);
        const auto run = Play("wait 0.5\nads " + mode +
                              "\nclick rewards\nwait 1\nclick collect 1\nwait 2\nstate\n"
                              "click rewards\nwait 1\nstate\nclick close\nwait 4\nstate\nquit\n");
        ASSERT_EQ(run.states.size(), 3u) << run.out << run.err;
        const auto& after = run.states[0];
        EXPECT_EQ(after["popups"], nlohmann::json::array()) << "the loading popup closed";
        if (mode == "close")
        {
            // Closing the video is the player's own choice, so this mode must show no notice; the
            // other two must.
            EXPECT_FALSE(after["texts"].contains(kNotice)) << "the player closed the video: nothing to say";
        }
        else
        {
            // `value` gives the fallback when the key is absent, so a missing notice fails as a
            // plain text mismatch instead of throwing.
            EXPECT_EQ(after["texts"].value(kNotice, ""), "No video right now, try again later");
        }
        EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"RewardsPopUp"}))
            << "the rewards open again at once";
        // At least five seconds of waits lie between the first state, which shows the notice, and
        // this one.
        EXPECT_FALSE(run.states[2]["texts"].contains(kNotice)) << "the notice goes by itself";
        EXPECT_EQ(run.states[2]["rewardIndex"], 0);
        EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
    }
}

TEST_F(RewardsScenario, TheNoVideoNoticeSpeaksThePlayersLanguage)
{
    // This calls `RunScript` directly because `Play` has no way to pass the extra `--lang` option.
    const Support::GameRun run = game.RunScript(
        "wait 0.5\nads nofill\nclick rewards\nwait 1\nclick collect 1\nwait 1\nstate\nquit\n",
        {"--seed", "3", "--data-dir", data.string(), "--now", "2026-06-01T09:00:00", "--lang", "ru"});
    ASSERT_EQ(run.states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(run.states[0]["texts"].value("no_video_notice", ""), "Сейчас видео нет, попробуй позже");
}

TEST_F(RewardsScenario, TheBoardTakesNoTouchBetweenCollectingAndTheLoadingPopUp)
{
    // The rewards popup slides out before the loading popup comes: a touch meanwhile would start a
    // chain that ends under the loading popup, or after the video.
    const auto run = Play("wait 0.5\nads reward\nclick rewards\nwait 1\nclick collect 1\nframes 12\nstate\n"
                          "press 3 2\nstate\nrelease\nwait 2\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 3u) << run.out << run.err;
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array()) << "the rewards popup is leaving";
    // This state is taken while the press is still held. After the release a refused touch could
    // no longer be told from a dropped selection.
    EXPECT_EQ(run.states[1]["selection"], nlohmann::json::array());
    // The level list in `SetUp` gives 5 moves, so 5 left means that the touch cost none.
    EXPECT_EQ(run.states[2]["moves"], 5);
    EXPECT_EQ(run.states[2]["popups"], nlohmann::json::array({"RewardsPopUp"}));
}

TEST_F(RewardsScenario, ACountdownLeftRunningContinuesByTheWallClockAtTheNextStart)
{
    // The series is finished a few seconds after 09:00, so the countdown ends at about 12:00. A
    // start at 11:00 has about 3600 seconds left, with a margin of 15 for the script's waits, and
    // a start at 13:00 has none.
    Play("wait 0.5\nads reward\nclick rewards\nwait 1\nclick collect 1\nwait 2\nclick collect 2\nwait 2\n"
         "click collect 3\nwait 2\nquit\n");
    const auto later = Play("wait 0.1\nstate\nquit\n", "2026-06-01T11:00:00");
    ASSERT_EQ(later.states.size(), 1u) << later.out;
    EXPECT_EQ(later.states[0]["rewardTimer"]["completed"], false);
    EXPECT_NEAR(later.states[0]["rewardTimer"]["left"].get<double>(), 3600.0, 15.0);
    const auto muchLater = Play("wait 0.1\nstate\nquit\n", "2026-06-01T13:00:00");
    ASSERT_EQ(muchLater.states.size(), 1u) << muchLater.out;
    EXPECT_EQ(muchLater.states[0]["rewardTimer"]["completed"], true);
}

TEST_F(RewardsScenario, TheDailyBombFallsDueAtNoon)
{
    // The first start only schedules the bonus for today's noon.
    const auto morning = Play("wait 0.5\nstate\nquit\n", "2026-06-01T09:00:00");
    ASSERT_EQ(morning.states.size(), 1u) << morning.out;
    EXPECT_EQ(morning.states[0]["popups"], nlohmann::json::array());
    const int bombs = morning.states[0]["bombs"].get<int>();

    // A second start one minute before noon must neither pay nor show the popup; the half second
    // of waiting stays well short of 12:00.
    const auto beforeNoon = Play("wait 0.5\nstate\nquit\n", "2026-06-01T11:59:00");
    ASSERT_EQ(beforeNoon.states.size(), 1u);
    EXPECT_EQ(beforeNoon.states[0]["bombs"], bombs);
    EXPECT_EQ(beforeNoon.states[0]["popups"], nlohmann::json::array());

    // At 12:30 the bonus is due at once and is paid within two seconds. `clock 3600` and
    // `foreground` then give the game a chance at 13:30 to pay a second time, which it must not
    // take.
    const auto afternoon =
        Play("wait 0.1\nstate\nwait 2\nstate\nclock 3600\nforeground\nwait 2\nstate\nquit\n",
             "2026-06-01T12:30:00");
    ASSERT_EQ(afternoon.states.size(), 3u) << afternoon.out;
    EXPECT_EQ(afternoon.states[0]["popups"], nlohmann::json::array({"DailyBonusPopUp"}));
    EXPECT_EQ(afternoon.states[1]["bombs"], bombs + 1);
    EXPECT_EQ(afternoon.states[1]["popups"], nlohmann::json::array());
    EXPECT_EQ(afternoon.states[2]["bombs"], bombs + 1) << "the next bonus waits for tomorrow's noon";
}

} // namespace
