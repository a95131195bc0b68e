/*
 * Feeds JSON text to GameSettings::Parse and paths to GameSettings::Load, then checks both the
 * settings that come back and the lines that were logged. A missing key keeps its default
 * silently, a bad value keeps its default and logs an error naming the file and the key, and
 * unreadable input gives the defaults as a whole. Some values are also judged together: the pool
 * type, its capacity and whether it may grow are weighed against the number of board cells. A
 * LogCapture has to exist before the parse whose messages it is meant to catch.
 */
#include "base/GameSettings.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using Model::GameSettings;
using PoolType = Managers::PoolType;

TEST(GameSettings, ReadsEveryKey)
{
    // The board and pool values must fit together for "expandable" to stay false: 8 rows by 5
    // columns need 40 cells and the capacity is 50. With a capacity under 40 the parser would
    // switch the pool to expandable and the check below would fail. The unknown key at the end
    // shows that extra keys do not stop the others from being read.
    const GameSettings s = GameSettings::Parse(R"({
        "rowCount": 8, "columnCount": 5, "poolType": "List", "capacity": 50, "expandable": false,
        "firstChainAnimationTime": 3, "secondChainAnimationTime": 7.5, "rewardActivationTime": 60,
        "rewardPayouts": [2, 4], "storeLink": "https://example.org/app", "AD_MOB_REWARDED_ID": "a-id",
        "YANDEX_REWARDED_ID": "y-id", "simulatedAdMobInitialized": false, "simulatedAdResult": "nofill",
        "simulatedYandexResult": "closefirst", "rewardedAdTimeout": 7.5,
        "isTesting": true, "targetFrameRate": 60, "somethingElse": 1})",
                                               "Game.json");
    EXPECT_EQ(s.rowCount, 8);
    EXPECT_EQ(s.columnCount, 5);
    EXPECT_EQ(s.poolType, PoolType::List);
    EXPECT_EQ(s.capacity, 50);
    EXPECT_FALSE(s.expandable);
    EXPECT_FLOAT_EQ(s.firstChainAnimationTime, 3.0f);
    EXPECT_FLOAT_EQ(s.secondChainAnimationTime, 7.5f);
    EXPECT_DOUBLE_EQ(s.rewardActivationTime, 60.0);
    EXPECT_EQ(s.rewardPayouts, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(s.storeLink, "https://example.org/app");
    EXPECT_EQ(s.AD_MOB_REWARDED_ID, "a-id");
    EXPECT_EQ(s.YANDEX_REWARDED_ID, "y-id");
    EXPECT_FALSE(s.simulatedAdMobInitialized);
    EXPECT_EQ(s.simulatedAdResult, "nofill");
    EXPECT_EQ(s.AdMobAdResult(), "nofill") << "a network without its own answer follows both";
    // The JSON holds a separate answer for this network, and it wins over the shared "nofill".
    EXPECT_EQ(s.YandexAdResult(), "closefirst");
    EXPECT_DOUBLE_EQ(s.rewardedAdTimeout, 7.5);
    EXPECT_TRUE(s.isTesting);
    EXPECT_EQ(s.targetFrameRate, 60);
}

TEST(GameSettings, MissingKeysKeepTheDefaults)
{
    // Capturing before the parse is what lets the last check prove that absent keys are not
    // reported.
    Engine::LogCapture capture;
    const GameSettings s = GameSettings::Parse("{}", "Game.json");
    // These two defaults give a board of 42 cells, the number the pool tests below rely on when
    // their JSON leaves the size out.
    EXPECT_EQ(s.rowCount, 7);
    EXPECT_EQ(s.columnCount, 6);
    EXPECT_EQ(s.poolType, PoolType::LinkedList);
    EXPECT_FLOAT_EQ(s.firstChainAnimationTime, 5.0f);
    EXPECT_FLOAT_EQ(s.secondChainAnimationTime, 10.0f);
    EXPECT_DOUBLE_EQ(s.rewardActivationTime, 10800.0);
    EXPECT_EQ(s.targetFrameRate, 120);
    EXPECT_FALSE(s.isTesting);
    EXPECT_DOUBLE_EQ(s.rewardedAdTimeout, 20.0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(GameSettings, BadValuesAreReportedWithTheFileAndKeyAndKeepTheDefault)
{
    struct Case
    {
        const char* json;
        const char* line;
    };
    // Each entry has one bad key and the exact line it must produce. 2 and 11 sit just outside the
    // range 3 to 10. The text "7" would equal the default if it were converted, so there only the
    // logged line shows that it was refused. Likewise 1 is not taken as true, and one bad element
    // rejects the whole "rewardPayouts" list. For "rewardedAdTimeout", 0 is already too low,
    // unlike the animation times, which may be 0.
    const Case cases[] = {
        {R"({"rowCount": 2})",
         "data/Game.json: \"rowCount\" must be an integer from 3 to 10; using the default"},
        {R"({"columnCount": 11})",
         "data/Game.json: \"columnCount\" must be an integer from 3 to 10; using the default"},
        {R"({"rowCount": "7"})",
         "data/Game.json: \"rowCount\" must be an integer from 3 to 10; using the default"},
        {R"({"poolType": "Ring"})",
         "data/Game.json: \"poolType\" must be \"List\" or \"LinkedList\"; using the default"},
        {R"({"firstChainAnimationTime": -1})", "data/Game.json: \"firstChainAnimationTime\" must be a number "
                                               "of seconds, 0 or more; using the default"},
        {R"({"rewardPayouts": [1, "x"]})",
         "data/Game.json: \"rewardPayouts\" must be a list of whole numbers, 0 or more; using the default"},
        {R"({"isTesting": 1})", "data/Game.json: \"isTesting\" must be true or false; using the default"},
        {R"({"storeLink": 5})", "data/Game.json: \"storeLink\" must be a text; using the default"},
        {R"({"simulatedAdResult": "maybe"})",
         "data/Game.json: \"simulatedAdResult\" must be \"reward\", \"close\", \"nofill\", \"showfail\", "
         "\"hang\" or \"closefirst\"; using the default"},
        {R"({"simulatedYandexResult": 3})",
         "data/Game.json: \"simulatedYandexResult\" must be \"reward\", \"close\", \"nofill\", "
         "\"showfail\", \"hang\" or \"closefirst\"; using the default"},
        {R"({"rewardedAdTimeout": 0})", "data/Game.json: \"rewardedAdTimeout\" must be a number of seconds "
                                        "above 0 and at most 86400; using the default"},
        {R"({"rewardedAdTimeout": 1e9})", "data/Game.json: \"rewardedAdTimeout\" must be a number of seconds "
                                          "above 0 and at most 86400; using the default"},
    };
    // Comparing with a default-built object keeps this test valid when a default changes, and
    // shows that a bad key leaves the compared neighbours alone too.
    const GameSettings defaults;
    for (const Case& c : cases)
    {
        // A fresh capture per case is needed because some cases expect the same text: "rowCount"
        // as 2 and as "7" give one identical line, and an old one would hide a missing report.
        Engine::LogCapture capture;
        const GameSettings s = GameSettings::Parse(c.json, "data/Game.json");
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.line)) << c.json;
        EXPECT_EQ(s.rowCount, defaults.rowCount) << c.json;
        EXPECT_EQ(s.columnCount, defaults.columnCount) << c.json;
        EXPECT_EQ(s.poolType, defaults.poolType) << c.json;
        EXPECT_EQ(s.rewardPayouts, defaults.rewardPayouts) << c.json;
        EXPECT_EQ(s.isTesting, defaults.isTesting) << c.json;
    }
}

TEST(GameSettings, RefusesAPoolThatCouldHandOutABallInPlay)
{
    Engine::LogCapture capture;
    // The capacity of 100 is well above the 42 cells of the default board, so the refusal comes
    // from the pool type itself and not from its size.
    const GameSettings object =
        GameSettings::Parse(R"({"poolType": "Object", "capacity": 100})", "Game.json");
    EXPECT_EQ(object.poolType, PoolType::LinkedList);
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error,
                         "Game.json: \"poolType\" \"Object\" can hand out a ball that is still on the board; "
                         "using \"LinkedList\""));

    // No board size is given, so the defaults apply: 7 * 6 = 42 cells against 10 balls. The type
    // is valid and stays "List"; the parser changes only the flag, since a fixed pool would run
    // out while filling the board.
    const GameSettings small =
        GameSettings::Parse(R"({"poolType": "List", "capacity": 10, "expandable": false})", "Game.json");
    EXPECT_EQ(small.poolType, PoolType::List);
    EXPECT_TRUE(small.expandable);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Game.json: a \"List\" pool of 10 balls that is not "
                                 "\"expandable\" cannot fill 42 cells; making it expandable"));

    // This is the boundary: 42 balls for 42 cells is enough, so a fixed pool is accepted
    // unchanged.
    const GameSettings enough =
        GameSettings::Parse(R"({"poolType": "List", "capacity": 42, "expandable": false})", "Game.json");
    EXPECT_FALSE(enough.expandable);
}

TEST(GameSettings, ABrokenOrMissingFileGivesTheDefaultsAndNamesIt)
{
    Engine::LogCapture capture;
    // The text breaks off after the colon, so it is not valid JSON and nothing from it is used.
    const GameSettings broken = GameSettings::Parse("{\"rowCount\": ", "data/Game.json");
    EXPECT_EQ(broken.rowCount, 7);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "data/Game.json: not a JSON object; using the default settings"));

    // The folder is not expected to exist, so opening the file fails. The expected message is
    // built from the same path object because separators and the temporary folder differ between
    // platforms.
    const auto missing = std::filesystem::temp_directory_path() / "linkfall-no-such-folder" / "Game.json";
    const GameSettings none = GameSettings::Load(missing);
    EXPECT_EQ(none.columnCount, 6);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 missing.string() + ": cannot read the file; using the default settings"));
}

TEST(GameSettings, TheShippedFileLoadsWithoutComplaint)
{
    Engine::LogCapture capture;
    // LINKFALL_DATA_DIR must be defined by the build as the folder holding the real Game.json. The
    // values checked below have to be updated together with that file.
    const GameSettings s = GameSettings::Load(std::filesystem::path(LINKFALL_DATA_DIR) / "Game.json");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(s.rowCount, 7);
    EXPECT_EQ(s.columnCount, 6);
    EXPECT_EQ(s.poolType, PoolType::LinkedList);
    EXPECT_DOUBLE_EQ(s.rewardActivationTime, 10800.0);
}

} // namespace
