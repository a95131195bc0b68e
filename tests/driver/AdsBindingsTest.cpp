/*
 * Drives the ads script command through a real ScriptDriver, then checks the modes it leaves in
 * the settings and how the simulated clients act on them. One settings object is shared by both
 * clients and the manager, so a line run by Execute decides how the next ad request is answered.
 * Answers arrive only while frames run, so the tests step the runtime before they count callbacks.
 * A refused line leaves its message in the errors stream.
 */
#include "driver/AdsBindings.h"

#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "ads/SimulatedAdMobClient.h"
#include "ads/SimulatedNetwork.h"
#include "ads/SimulatedYandexClient.h"
#include "driver/ScriptDriver.h"
#include "platform/headless/HeadlessLoop.h"
#include "services/CustomDebugManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{

class AdsBindingsTest : public Support::RuntimeFixture
{
protected:
    AdsBindingsTest()
        : debug(MakeObject("Ads").AddComponent<Services::CustomDebugManager>()),
          ads(std::make_unique<Services::SimulatedAdMobClient>(settings, debug),
              std::make_unique<Services::SimulatedYandexClient>(settings, debug), settings, debug),
          loop(runtime, nullptr), driver(runtime, loop, out, errors)
    {
        Driver::RegisterAdsBindings(driver, ads);
    }

    // C++ builds members in the order written here: settings and debug have to exist before ads
    // takes them, and loop, out and errors before driver does.
    Model::AdSettings settings;
    Services::CustomDebugManager& debug;
    Services::AdManager ads;
    Platform::HeadlessLoop loop;
    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver;
};

} // namespace

TEST_F(AdsBindingsTest, AdsModeSetsHowTheNextRequestIsAnswered)
{
    driver.Execute("ads nofill");
    EXPECT_EQ(settings.simulatedAdResult, "nofill");
    int closes = 0;
    ads.ShowRewardedAds([] {}, [&closes] { ++closes; });
    // Ten times the answer delay is more than one answer needs, so a close callback that came
    // twice would show up in the count too.
    Frames(10 * Services::SimulatedNetwork::kAnswerFrames);
    EXPECT_EQ(closes, 1);

    driver.Execute("ads close");
    EXPECT_EQ(settings.simulatedAdResult, "close");
    driver.Execute("ads reward");
    EXPECT_EQ(settings.simulatedAdResult, "reward");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(AdsBindingsTest, EachNetworkCanBeSetApartAndOneModeSetsBothAgain)
{
    struct Case
    {
        const char* line;
        const char* adMob;
        const char* yandex;
    };
    // In order: each line starts from what the one before left.
    const std::vector<Case> cases{
        {"ads admob=hang yandex=closefirst", "hang", "closefirst"},
        {"ads yandex=showfail", "hang", "showfail"},
        {"ads admob=nofill", "nofill", "showfail"},
        {"ads yandex=reward admob=close", "close", "reward"},
        {"ads closefirst", "closefirst", "closefirst"},
        {"ads yandex=hang", "closefirst", "hang"},
        {"ads reward", "reward", "reward"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        driver.Execute(c.line);
        EXPECT_EQ(settings.AdMobAdResult(), c.adMob);
        EXPECT_EQ(settings.YandexAdResult(), c.yandex);
    }
    EXPECT_EQ(errors.str(), "");
}

TEST_F(AdsBindingsTest, EachNetworkAnswersWithItsOwnMode)
{
    ads.InitAds();
    Frames(Services::SimulatedNetwork::kAnswerFrames);
    struct Case
    {
        const char* line;
        int rewards;
        int closes;
    };
    const std::vector<Case> cases{
        {"ads admob=nofill yandex=closefirst", 1, 0}, // Yandex takes over and pays after its close
        {"ads admob=showfail yandex=reward", 0, 1},   // a video that cannot show does not fall through
        {"ads admob=reward yandex=nofill", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        driver.Execute(c.line);
        // The callbacks refer to these two counters, so the ad has to be finished within the two
        // seconds below, before the counters go out of scope. In the first case AdMob has no ad,
        // Yandex shows one and pays after its close: one reward, and no close callback on top of
        // it.
        int rewards = 0;
        int closes = 0;
        ads.ShowRewardedAds([&rewards] { ++rewards; }, [&closes] { ++closes; });
        Seconds(2.0);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closes, c.closes);
    }
}

TEST_F(AdsBindingsTest, ABadModeIsAnErrorAndKeepsTheMode)
{
    // A line is refused as a whole. "ads admob=reward yandex=close reward" starts with two good
    // pairs, but the stray last word must keep yandex=close from being stored, so both modes still
    // read "reward", their starting value.
    for (const std::string line : {"ads", "ads later", "ads reward close", "ads REWARD", "ads admob=later",
                                   "ads admob=reward admob=close", "ads yandex=", "ads google=reward",
                                   "ads admob=reward yandex=close reward"})
    {
        SCOPED_TRACE(line);
        errors.str("");
        driver.Execute(line);
        EXPECT_NE(errors.str().find("needs a mode for both networks or admob=MODE and/or yandex=MODE"),
                  std::string::npos)
            << errors.str();
        EXPECT_NE(errors.str().find("\"showfail\", \"hang\" or \"closefirst\""), std::string::npos);
        EXPECT_EQ(settings.AdMobAdResult(), "reward");
        EXPECT_EQ(settings.YandexAdResult(), "reward");
    }
}
