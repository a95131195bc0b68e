/*
 * Runs the game from scripts to check what a rewarded video pays when the ad networks hang, fail
 * or answer out of order. A script sets the networks' behaviour with ads lines, clicks through the
 * rewards pop-up and asks for snapshots; each state line adds one entry to run.states, in script
 * order. The tests then compare bombs, reward index and open pop-ups between snapshots.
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

/** The shipped data without tutorials, so the rewards button shows on the first level; payouts 1, 2, 3. */
class AdsScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy must come first, as the next two lines overwrite files inside it and leave the
        // shipped data alone.
        data = Support::CopyShippedData(game.workDir());
        std::ofstream(data / "LevelConfigs.json") << "[]";
        std::ofstream(data / "LevelsData" / "LevelsData.json") << R"([{"moves": 5, "target": 500}])";
    }

    Support::GameRun Play(const std::string& script)
    {
        // Seed and clock are fixed so that a script plays the same way on each run.
        Support::GameRun run = game.RunScript(
            script, {"--seed", "3", "--data-dir", data.string(), "--now", "2026-06-01T09:00:00"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

TEST_F(AdsScenario, ANetworkThatNeverAnswersClosesTheLoadingPopUpAfterTwentySecondsWithoutReward)
{
    // The second snapshot falls about 19.5 s after the collect click, just inside the limit, and
    // the third about 20.5 s after it. The 30 s wait then gives a late answer time to show up.
    const auto run = Play("wait 0.5\nstate\nads hang\nclick rewards\nwait 1\nclick collect 1\n"
                          "wait 19.5\nstate\nwait 1\nstate\nwait 30\nstate\n"
                          "ads reward\nclick rewards\nwait 1\nclick collect 1\nwait 3\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 5u) << run.out << run.err;
    // The starting count is read from the run, so the checks depend on differences and not on the
    // shipped amount.
    const int bombs = run.states[0]["bombs"].get<int>();
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"LoadingPopUp"})) << "still waiting";
    EXPECT_EQ(run.states[2]["popups"], nlohmann::json::array()) << "the limit closed the loading popup";
    EXPECT_TRUE(Support::LogMentions(
        run.states[2], "--------->ads Rewarded request timed out after 20 s: closed without reward"));
    for (std::size_t i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(run.states[i]["bombs"], bombs);
        EXPECT_EQ(run.states[i]["rewardIndex"], 0);
    }
    EXPECT_EQ(run.states[3]["popups"], nlohmann::json::array());
    EXPECT_EQ(run.states[4]["bombs"], bombs + 1) << "the same first reward is still offered and paid";
    EXPECT_EQ(run.states[4]["rewardIndex"], 1);
}

TEST_F(AdsScenario, ARewardThatComesAfterTheCloseIsPaidOnce)
{
    // AdMob closes first, then pays; then Yandex, reached when AdMob has no video, does the same.
    const auto run =
        Play("wait 0.5\nstate\nads closefirst\nclick rewards\nwait 1\nclick collect 1\nwait 3\n"
             "state\nads admob=nofill yandex=closefirst\nclick collect 2\nwait 3\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 3u) << run.out << run.err;
    const int bombs = run.states[0]["bombs"].get<int>();
    EXPECT_EQ(run.states[1]["bombs"], bombs + 1);
    EXPECT_EQ(run.states[1]["rewardIndex"], 1);
    EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array({"RewardsPopUp"}))
        << "the next reward is offered";
    EXPECT_TRUE(Support::LogMentions(run.states[1], "--------->ads OnAdMobRewardedClosed"));
    // The first reward pays 1 and the second 2, so 3 in total; a reward paid twice would give
    // more.
    EXPECT_EQ(run.states[2]["bombs"], bombs + 3);
    EXPECT_EQ(run.states[2]["rewardIndex"], 2);
    EXPECT_TRUE(Support::LogMentions(run.states[2], "--------->ads OnYandexRewardedAdClosed"));
    EXPECT_TRUE(Support::LogMentions(run.states[2], "--------->ads OnYandexRewardedAdRewarded"));
}

TEST_F(AdsScenario, AVideoThatCannotShowClosesTheLoadingPopUpAndKeepsTheReward)
{
    // In the second case Yandex would pay, yet nothing is paid: a video that fails to show on
    // AdMob is not passed on. Only a missing video is, as in the third case.
    for (const std::string mode :
         {"showfail", "admob=showfail yandex=reward", "admob=nofill yandex=showfail"})
    {
        SCOPED_TRACE(mode);
        const auto run = Play("wait 0.5\nstate\nads " + mode +
                              "\nclick rewards\nwait 1\nclick collect 1\nwait 3\nstate\nquit\n");
        ASSERT_EQ(run.states.size(), 2u) << run.out << run.err;
        EXPECT_EQ(run.states[1]["bombs"], run.states[0]["bombs"]);
        EXPECT_EQ(run.states[1]["rewardIndex"], 0);
        EXPECT_EQ(run.states[1]["popups"], nlohmann::json::array());
    }
}

TEST_F(AdsScenario, ABadAdsLineIsAnErrorAndTheScriptGoesOn)
{
    // One line has an unknown mode and the other no mode at all. Play also expects exit code 0, so
    // neither may end the run as a failure.
    const auto run = Play("ads admob=sometimes\nads\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 1u) << run.out << run.err;
    int errors = 0;
    for (const std::string& line : run.errorLines)
    {
        // The comparison adds 1 for a matching line and 0 for others, so the total of 2 means one
        // message per bad line.
        errors +=
            line.find("needs a mode for both networks or admob=MODE and/or yandex=MODE") != std::string::npos;
    }
    EXPECT_EQ(errors, 2) << run.err;
}

} // namespace
