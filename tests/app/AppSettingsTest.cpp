/*
 * Checks the app-level settings reader on its own and then beside the board, reward and ad readers
 * on the shipped data file. The first tests parse small JSON literals and compare values, defaults
 * and logged errors. The last loads one settings file from disk and passes the same object to four
 * readers, so it also guards the agreement between that file and the code.
 */
#include "app/AppSettings.h"
#include "ads/AdSettings.h"
#include "base/SettingsFile.h"
#include "board/BoardSettings.h"
#include "engine/core/Log.h"
#include "services/RewardSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using Model::AppSettings;
using Model::SettingsFile;

TEST(AppSettings, ReadsItsKeysOrKeepsTheDefaults)
{
    Engine::LogCapture capture;
    // The capacity key is foreign to this reader and must pass without a log line. The capture
    // stays open over both reads below, so the final check covers this text and the empty object.
    const AppSettings s = AppSettings::Read(SettingsFile::Parse(
        R"({"storeLink": "https://example.org/app", "isTesting": true, "targetFrameRate": 60,
            "capacity": "not the root's"})",
        "Game.json"));
    EXPECT_EQ(s.storeLink, "https://example.org/app");
    EXPECT_TRUE(s.isTesting);
    EXPECT_EQ(s.targetFrameRate, 60);

    const AppSettings none = AppSettings::Read(SettingsFile::Parse("{}", "Game.json"));
    EXPECT_EQ(none.storeLink, "https://play.google.com/store/apps/details?id=com.linkfall.game");
    EXPECT_FALSE(none.isTesting);
    EXPECT_EQ(none.targetFrameRate, 120);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(AppSettings, BadValuesAreReportedWithTheFileAndKeyAndKeepTheDefault)
{
    struct Case
    {
        const char* json;
        const char* line;
    };
    // A flag is not converted from a number: 1 must be refused, and since the default is false,
    // accepting it would show up as true. A frame rate of 0 is the first integer below the allowed
    // range of 1 to 1000.
    const Case cases[] = {
        {R"({"isTesting": 1})", "data/Game.json: \"isTesting\" must be true or false; using the default"},
        {R"({"storeLink": 5})", "data/Game.json: \"storeLink\" must be a text; using the default"},
        {R"({"targetFrameRate": 0})",
         "data/Game.json: \"targetFrameRate\" must be an integer from 1 to 1000; using the default"},
    };
    const AppSettings defaults;
    for (const Case& c : cases)
    {
        Engine::LogCapture capture;
        const AppSettings s = AppSettings::Read(SettingsFile::Parse(c.json, "data/Game.json"));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.line)) << c.json;
        EXPECT_EQ(s.storeLink, defaults.storeLink) << c.json;
        EXPECT_EQ(s.isTesting, defaults.isTesting) << c.json;
        EXPECT_EQ(s.targetFrameRate, defaults.targetFrameRate) << c.json;
    }
}

// Every subsystem's reader takes the same shipped file, and none finds a key of another one wrong.
TEST(AppSettings, TheShippedFileFeedsEveryReaderWithoutComplaint)
{
    // Opened before the load, so a complaint from parsing the file fails the test just as one from
    // a reader does.
    Engine::LogCapture capture;
    const SettingsFile file = SettingsFile::Load(std::filesystem::path(LINKFALL_DATA_DIR) / "Game.json");
    const Model::BoardSettings board = Model::BoardSettings::Read(file);
    const Model::RewardSettings rewards = Model::RewardSettings::Read(file);
    const Model::AdSettings ads = Model::AdSettings::Read(file);
    const AppSettings app = AppSettings::Read(file);
    EXPECT_TRUE(capture.Lines().empty());
    // These numbers are tied to the shipped Game.json, so tuning one of them there means changing
    // it here too. The activation time is in seconds: 10800 is three hours.
    EXPECT_EQ(board.rowCount, 7);
    EXPECT_EQ(board.columnCount, 6);
    EXPECT_EQ(board.poolType, Managers::PoolType::LinkedList);
    EXPECT_DOUBLE_EQ(rewards.rewardActivationTime, 10800.0);
    EXPECT_DOUBLE_EQ(ads.rewardedAdTimeout, 20.0);
    EXPECT_EQ(app.targetFrameRate, 120);
}

} // namespace
