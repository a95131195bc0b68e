/*
 * Feeds JSON text straight to the settings parser and checks what the reward settings make of it.
 * One test covers good and absent keys, the other values of the wrong kind. A log capture is alive
 * during the reads, so the log is checked as well as the values.
 */
#include "services/RewardSettings.h"
#include "base/SettingsFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

using Model::RewardSettings;
using Model::SettingsFile;

TEST(RewardSettings, ReadsItsKeysOrKeepsTheDefaults)
{
    Engine::LogCapture capture;
    const RewardSettings s = RewardSettings::Read(SettingsFile::Parse(
        R"({"rewardActivationTime": 60, "rewardPayouts": [2, 4], "rowCount": "not the rewards'"})",
        "Game.json"));
    EXPECT_DOUBLE_EQ(s.rewardActivationTime, 60.0);
    EXPECT_EQ(s.rewardPayouts, (std::vector<std::int32_t>{2, 4}));

    const RewardSettings none = RewardSettings::Read(SettingsFile::Parse("{}", "Game.json"));
    EXPECT_DOUBLE_EQ(none.rewardActivationTime, 10800.0);
    EXPECT_EQ(none.rewardPayouts, (std::vector<std::int32_t>{1, 2, 3}));
    // One capture spans both reads, so neither the text under "rowCount" nor an absent key may log
    // a line.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(RewardSettings, BadValuesAreReportedWithTheFileAndKeyAndKeepTheDefault)
{
    struct Case
    {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"rewardPayouts": [1, "x"]})",
         "data/Game.json: \"rewardPayouts\" must be a list of whole numbers, 0 or more; using the default"},
        {R"({"rewardActivationTime": -5})", "data/Game.json: \"rewardActivationTime\" must be a number of "
                                            "seconds, 0 or more; using the default"},
    };
    // Default-built settings supply the expected values. In the first case the valid 1 is lost
    // along with "x", because one bad entry sends the whole list back to the default.
    const RewardSettings defaults;
    for (const Case& c : cases)
    {
        Engine::LogCapture capture;
        const RewardSettings s = RewardSettings::Read(SettingsFile::Parse(c.json, "data/Game.json"));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.line)) << c.json;
        EXPECT_DOUBLE_EQ(s.rewardActivationTime, defaults.rewardActivationTime) << c.json;
        EXPECT_EQ(s.rewardPayouts, defaults.rewardPayouts) << c.json;
    }
}

} // namespace
