#include "driver/AdsBindings.h"

#include "ads/AdManager.h"
#include "ads/CustomDebugManager.h"
#include "ads/SimulatedAdMobClient.h"
#include "ads/SimulatedYandexClient.h"
#include "app/GameSettings.h"
#include "driver/ScriptDriver.h"
#include "platform/headless/HeadlessLoop.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <sstream>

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

    Model::GameSettings settings;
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
    Frames(10 * Services::SimulatedNetwork::kAnswerFrames);
    EXPECT_EQ(closes, 1);

    driver.Execute("ads close");
    EXPECT_EQ(settings.simulatedAdResult, "close");
    driver.Execute("ads reward");
    EXPECT_EQ(settings.simulatedAdResult, "reward");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(AdsBindingsTest, ABadModeIsAnErrorAndKeepsTheMode)
{
    for (const std::string line : {"ads", "ads later", "ads reward close", "ads REWARD"})
    {
        SCOPED_TRACE(line);
        errors.str("");
        driver.Execute(line);
        EXPECT_NE(errors.str().find("needs reward, close or nofill"), std::string::npos) << errors.str();
        EXPECT_EQ(settings.simulatedAdResult, "reward");
    }
}
