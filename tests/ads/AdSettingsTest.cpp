/*
 * Checks how the ad settings are read from JSON text: good values are taken, absent keys fall back
 * to defaults, and bad values are logged and replaced. Each test passes a literal through the Read
 * helper, which parses it and hands the result to the reader under test. A log capture opened
 * before the read shows whether the reader complained, so silence is checked as well as error
 * text.
 */
#include "ads/AdSettings.h"
#include "base/SettingsFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

using Model::AdSettings;
using Model::SettingsFile;

// The file name is a parameter because error lines begin with it; the tests that expect no log
// lines can leave the default.
AdSettings Read(const char* json, const char* fileName = "Game.json")
{
    return AdSettings::Read(SettingsFile::Parse(json, fileName));
}

TEST(AdSettings, ReadsItsKeysAndLeavesTheOthers)
{
    Engine::LogCapture capture;
    // storeLink holds a number here although the app settings reader demands a text. The log must
    // still stay empty, which shows that this reader ignores keys it does not own.
    const AdSettings s = Read(R"({
        "AD_MOB_REWARDED_ID": "a-id", "YANDEX_REWARDED_ID": "y-id", "simulatedAdMobInitialized": false,
        "simulatedAdResult": "nofill", "simulatedYandexResult": "closefirst", "rewardedAdTimeout": 7.5,
        "storeLink": 5})");
    EXPECT_EQ(s.AD_MOB_REWARDED_ID, "a-id");
    EXPECT_EQ(s.YANDEX_REWARDED_ID, "y-id");
    EXPECT_FALSE(s.simulatedAdMobInitialized);
    EXPECT_EQ(s.simulatedAdResult, "nofill");
    EXPECT_EQ(s.AdMobAdResult(), "nofill") << "a network without its own answer follows both";
    // This network has its own answer, so it wins over the shared "nofill".
    EXPECT_EQ(s.YandexAdResult(), "closefirst");
    EXPECT_DOUBLE_EQ(s.rewardedAdTimeout, 7.5);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(AdSettings, MissingKeysKeepTheDefaults)
{
    Engine::LogCapture capture;
    const AdSettings s = Read("{}");
    EXPECT_EQ(s.AD_MOB_REWARDED_ID, "simulated-admob-rewarded");
    EXPECT_EQ(s.YANDEX_REWARDED_ID, "simulated-yandex-rewarded");
    EXPECT_TRUE(s.simulatedAdMobInitialized);
    EXPECT_EQ(s.AdMobAdResult(), "reward");
    EXPECT_EQ(s.YandexAdResult(), "reward");
    EXPECT_DOUBLE_EQ(s.rewardedAdTimeout, 20.0);
    EXPECT_TRUE(capture.Lines().empty());
}

// Each case spoils one key, then all the settings are compared with a default object, so a bad
// value must not disturb its neighbours. An answer outside the list ("maybe") and one of the wrong
// type (3) give the same kind of message. For the timeout, 0 is the excluded lower bound and 1e9
// lies far above 86400.
TEST(AdSettings, BadValuesAreReportedWithTheFileAndKeyAndKeepTheDefault)
{
    struct Case
    {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"simulatedAdResult": "maybe"})",
         "data/Game.json: \"simulatedAdResult\" must be \"reward\", \"close\", \"nofill\", \"showfail\", "
         "\"hang\" or \"closefirst\"; using the default"},
        {R"({"simulatedYandexResult": 3})",
         "data/Game.json: \"simulatedYandexResult\" must be \"reward\", \"close\", \"nofill\", "
         "\"showfail\", \"hang\" or \"closefirst\"; using the default"},
        {R"({"AD_MOB_REWARDED_ID": 5})",
         "data/Game.json: \"AD_MOB_REWARDED_ID\" must be a text; using the default"},
        {R"({"simulatedAdMobInitialized": "yes"})",
         "data/Game.json: \"simulatedAdMobInitialized\" must be true or false; using the default"},
        {R"({"rewardedAdTimeout": 0})", "data/Game.json: \"rewardedAdTimeout\" must be a number of seconds "
                                        "above 0 and at most 86400; using the default"},
        {R"({"rewardedAdTimeout": 1e9})", "data/Game.json: \"rewardedAdTimeout\" must be a number of seconds "
                                          "above 0 and at most 86400; using the default"},
    };
    const AdSettings defaults;
    for (const Case& c : cases)
    {
        // A fresh capture per case keeps a line logged for an earlier case from satisfying this
        // one.
        Engine::LogCapture capture;
        const AdSettings s = Read(c.json, "data/Game.json");
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.line)) << c.json;
        EXPECT_EQ(s.AD_MOB_REWARDED_ID, defaults.AD_MOB_REWARDED_ID) << c.json;
        EXPECT_EQ(s.simulatedAdMobInitialized, defaults.simulatedAdMobInitialized) << c.json;
        EXPECT_EQ(s.AdMobAdResult(), defaults.AdMobAdResult()) << c.json;
        EXPECT_EQ(s.YandexAdResult(), defaults.YandexAdResult()) << c.json;
        EXPECT_DOUBLE_EQ(s.rewardedAdTimeout, defaults.rewardedAdTimeout) << c.json;
    }
}

} // namespace
