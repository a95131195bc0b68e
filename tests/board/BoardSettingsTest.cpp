/*
 * Feeds short JSON texts to the board settings reader and checks the values that come out and the
 * errors it logs. A missing key silently keeps its default, while a bad value keeps it and logs a
 * line with the file and the key. The pool is also judged as a whole: its type must suit the game,
 * and a List pool that cannot grow must hold a ball for each cell. That last rule depends on the
 * row and column counts from the same text.
 */
#include "board/BoardSettings.h"
#include "base/SettingsFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

using Model::BoardSettings;
using Model::SettingsFile;
using PoolType = Managers::PoolType;

// The settings come from the text alone; the file name is there to appear in the error lines.
BoardSettings Read(const char* json, const char* fileName = "Game.json")
{
    return BoardSettings::Read(SettingsFile::Parse(json, fileName));
}

TEST(BoardSettings, ReadsItsKeysAndLeavesTheOthers)
{
    Engine::LogCapture capture;
    // The values differ from the defaults, so a key that was not read would show. The fixed-size
    // pool is accepted because 50 balls cover 8 x 5 = 40 cells, which keeps the log empty.
    const BoardSettings s = Read(R"({
        "rowCount": 8, "columnCount": 5, "poolType": "List", "capacity": 50, "expandable": false,
        "firstChainAnimationTime": 3, "secondChainAnimationTime": 7.5, "rewardPayouts": "not the board's",
        "somethingElse": 1})");
    EXPECT_EQ(s.rowCount, 8);
    EXPECT_EQ(s.columnCount, 5);
    EXPECT_EQ(s.poolType, PoolType::List);
    EXPECT_EQ(s.capacity, 50);
    EXPECT_FALSE(s.expandable);
    EXPECT_FLOAT_EQ(s.firstChainAnimationTime, 3.0f);
    EXPECT_FLOAT_EQ(s.secondChainAnimationTime, 7.5f);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(BoardSettings, MissingKeysKeepTheDefaults)
{
    Engine::LogCapture capture;
    const BoardSettings s = Read("{}");
    EXPECT_EQ(s.rowCount, 7);
    EXPECT_EQ(s.columnCount, 6);
    EXPECT_EQ(s.poolType, PoolType::LinkedList);
    // The default capacity is exactly one ball for each cell of the default board, 7 x 6 = 42.
    EXPECT_EQ(s.capacity, 42);
    EXPECT_TRUE(s.expandable);
    EXPECT_FLOAT_EQ(s.firstChainAnimationTime, 5.0f);
    EXPECT_FLOAT_EQ(s.secondChainAnimationTime, 10.0f);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(BoardSettings, BadValuesAreReportedWithTheFileAndKeyAndKeepTheDefault)
{
    struct Case
    {
        const char* json;
        const char* line;
    };
    // The numbers sit just outside their ranges: 2 and 11 for 3 to 10, 0 for 1 to 10000. "7" would
    // be in range, but it is a string and is not converted.
    const Case cases[] = {
        {R"({"rowCount": 2})",
         "data/Game.json: \"rowCount\" must be an integer from 3 to 10; using the default"},
        {R"({"columnCount": 11})",
         "data/Game.json: \"columnCount\" must be an integer from 3 to 10; using the default"},
        {R"({"rowCount": "7"})",
         "data/Game.json: \"rowCount\" must be an integer from 3 to 10; using the default"},
        {R"({"poolType": "Ring"})",
         "data/Game.json: \"poolType\" must be \"List\" or \"LinkedList\"; using the default"},
        {R"({"poolType": 1})",
         "data/Game.json: \"poolType\" must be \"List\" or \"LinkedList\"; using the default"},
        {R"({"capacity": 0})",
         "data/Game.json: \"capacity\" must be an integer from 1 to 10000; using the default"},
        {R"({"firstChainAnimationTime": -1})", "data/Game.json: \"firstChainAnimationTime\" must be a number "
                                               "of seconds, 0 or more; using the default"},
    };
    const BoardSettings defaults;
    for (const Case& c : cases)
    {
        // A fresh capture for each case, since two cases expect the same line and an earlier one
        // must not satisfy a later one.
        Engine::LogCapture capture;
        const BoardSettings s = Read(c.json, "data/Game.json");
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.line)) << c.json;
        EXPECT_EQ(s.rowCount, defaults.rowCount) << c.json;
        EXPECT_EQ(s.columnCount, defaults.columnCount) << c.json;
        EXPECT_EQ(s.poolType, defaults.poolType) << c.json;
        EXPECT_EQ(s.capacity, defaults.capacity) << c.json;
        EXPECT_FLOAT_EQ(s.firstChainAnimationTime, defaults.firstChainAnimationTime) << c.json;
    }
}

TEST(BoardSettings, RefusesAPoolThatCouldHandOutABallInPlay)
{
    Engine::LogCapture capture;
    // A capacity of 100 is more than the 42 cells, so the type alone is the reason for the change.
    const BoardSettings object = Read(R"({"poolType": "Object", "capacity": 100})");
    EXPECT_EQ(object.poolType, PoolType::LinkedList);
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error,
                         "Game.json: \"poolType\" \"Object\" can hand out a ball that is still on the board; "
                         "using \"LinkedList\""));

    const BoardSettings small = Read(R"({"poolType": "List", "capacity": 10, "expandable": false})");
    EXPECT_EQ(small.poolType, PoolType::List);
    // Only the growth flag is corrected; the type asked for is kept.
    EXPECT_TRUE(small.expandable);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Game.json: a \"List\" pool of 10 balls that is not "
                                 "\"expandable\" cannot fill 42 cells; making it expandable"));

    // The cells counted are those of the board read from the same file.
    const BoardSettings smallBoard =
        Read(R"({"rowCount": 3, "columnCount": 3, "poolType": "List", "capacity": 9, "expandable": false})");
    // 3 x 3 = 9 cells and 9 balls are enough. Measured against the default 42 cells, this pool
    // would have been made expandable.
    EXPECT_FALSE(smallBoard.expandable);

    const BoardSettings enough = Read(R"({"poolType": "List", "capacity": 42, "expandable": false})");
    // Equal counts are accepted: the correction starts at 41 balls for 42 cells.
    EXPECT_FALSE(enough.expandable);
}

} // namespace
