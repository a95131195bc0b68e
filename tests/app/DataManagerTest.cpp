/*
 * Checks how the player's record is loaded from and saved to save.json, using a temporary folder
 * and the real file system. Load always has to leave a usable record: the file's values, or a new
 * record when the file is absent, empty, broken or unreadable. Broken text is moved aside instead
 * of being lost, and failures are reported as error lines naming the path. Save returns whether it
 * worked and must write a fixed text that a later Load turns back into an equal record.
 */
#include "app/DataManager.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Managers::DataManager;
using Model::DataSave;
using Support::TempFolder;

namespace
{

// The exact bytes saved for a new record, including key order and the final line break. A change
// of field order or defaults has to be repeated here.
const std::string kNewRecordText = "{\"completedLevelsCount\":0,\"bombsCount\":15,\"isMusicOn\":true,"
                                   "\"isSoundsOn\":true,\"isNotificationsOn\":true,\"nextDailyBonusTicks\":0,"
                                   "\"completedTutorials\":[]}\n";

// Looks for a part of the line, usually the path, so the tests do not depend on the rest of the
// wording. Lines below or above the Error level do not count.
bool HasErrorMentioning(const Engine::LogCapture& capture, const std::string& part)
{
    for (const Engine::LogLine& line : capture.Lines())
    {
        if (line.level == Engine::LogLevel::Error && line.text.find(part) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// The constructor covers only the first five values; the ticks go through a setter and the
// tutorial list is assigned directly.
DataSave Record(int level, int bombs, bool music, bool sounds, bool notifications, std::int64_t ticks,
                std::vector<std::int32_t> tutorials)
{
    DataSave data(level, bombs, music, sounds, notifications);
    data.SetNextDailyBonusTicks(ticks);
    data.completedTutorials = std::move(tutorials);
    return data;
}

} // namespace

TEST(DataManager, FirstStartCreatesAnEmptyFileAndHoldsANewRecord)
{
    TempFolder folder;
    DataManager manager(folder.path());
    EXPECT_EQ(manager.path(), folder.path() / "save.json");

    manager.Load();

    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
    // The first start leaves the file empty until a Save. An empty file must therefore load as a
    // new record and not as a broken one, which the first case of the next table-driven test
    // checks.
    EXPECT_EQ(folder.Read("save.json"), "");
    const DataSave& data = manager.Data();
    EXPECT_EQ(data.CompletedLevelsCount(), 0);
    EXPECT_EQ(data.BombsCount(), 15);
    EXPECT_TRUE(data.IsMusicOn());
    EXPECT_TRUE(data.IsSoundsOn());
    EXPECT_TRUE(data.IsNotificationsOn());
    EXPECT_EQ(data.NextDailyBonusTicks(), 0);
    EXPECT_TRUE(data.CompletedTutorials().empty());
}

TEST(DataManager, FirstStartMakesTheMissingFolder)
{
    TempFolder folder;
    DataManager manager(folder.path() / "user" / "linkfall");
    manager.Load();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "user" / "linkfall" / "save.json"));
}

// An empty file and an empty object differ: the first gives a new record with 15 bombs and all
// flags on, while keys missing from an object become 0, false or an empty list. So
// {"bombsCount":4,"isSoundsOn":true} leaves the music off. Values are not corrected either: -1
// bombs and the repeated tutorial id 5 survive as written.
TEST(DataManager, LoadsWhatTheFileHoldsAndDefaultsMissingKeys)
{
    struct Case
    {
        const char* name;
        std::string text;
        DataSave expected;
    };
    const std::vector<Case> cases{
        {"empty text", "", Record(0, 15, true, true, true, 0, {})},
        {"empty object", "{}", Record(0, 0, false, false, false, 0, {})},
        {"some keys", "{\"bombsCount\":4,\"isSoundsOn\":true}", Record(0, 4, false, true, false, 0, {})},
        {"unknown keys are ignored", "{\"completedLevelsCount\":2,\"coins\":99,\"extra\":{\"a\":[1]}}",
         Record(2, 0, false, false, false, 0, {})},
        {"spaces and another key order",
         " {\n \"completedTutorials\" : [ 5, 5 ],\"nextDailyBonusTicks\":638000000000000000, "
         "\"isNotificationsOn\":true,\"isMusicOn\":true,\"bombsCount\":-1,\"completedLevelsCount\":7 }\n",
         Record(7, -1, true, false, true, 638000000000000000, {5, 5})},
        {"range limits",
         "{\"completedLevelsCount\":2147483647,\"bombsCount\":-2147483648,"
         "\"nextDailyBonusTicks\":9223372036854775807,\"completedTutorials\":[-2147483648]}",
         Record(2147483647, -2147483648, false, false, false, 9223372036854775807, {-2147483648})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("save.json", c.text);
        DataManager manager(folder.path());
        Engine::LogCapture capture;
        manager.Load();
        EXPECT_EQ(manager.Data(), c.expected);
        EXPECT_TRUE(capture.Lines().empty());
        // Loading good text must not rewrite it, so unknown keys and odd spacing stay on disk
        // until the next Save.
        EXPECT_EQ(folder.Read("save.json"), c.text);
    }
}

TEST(DataManager, SaveWritesKeysInFieldOrderWithoutSpacesAndOneLineBreak)
{
    TempFolder folder;
    DataManager manager(folder.path());
    manager.Load();
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(folder.Read("save.json"), kNewRecordText);

    // The repeated 4 must be written twice, since the tutorial list is stored as it stands,
    // without sorting or removing duplicates.
    manager.Data() = Record(12, 3, false, true, false, 638712345678901234, {0, 4, 4});
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(folder.Read("save.json"),
              "{\"completedLevelsCount\":12,\"bombsCount\":3,\"isMusicOn\":false,\"isSoundsOn\":true,"
              "\"isNotificationsOn\":false,\"nextDailyBonusTicks\":638712345678901234,"
              "\"completedTutorials\":[0,4,4]}\n");
}

TEST(DataManager, SavedRecordLoadsBackWithTheSameValues)
{
    TempFolder folder;
    const std::vector<DataSave> records{
        Record(29, 0, false, false, true, 1, {3, 0, 3}),
        Record(-5, 2147483647, true, false, false, -9223372036854775807 - 1, {}),
        Record(0, 15, true, true, true, 0, {}),
    };
    for (const DataSave& record : records)
    {
        DataManager writer(folder.path());
        writer.Data() = record;
        ASSERT_TRUE(writer.Save());

        // A second manager is used so that the values can only come from the file, not from the
        // writer's memory.
        DataManager reader(folder.path());
        reader.Load();
        EXPECT_EQ(reader.Data(), record);
    }
}

TEST(DataManager, SaveLeavesOnlyTheSaveFileBehind)
{
    TempFolder folder;
    // The old content is longer than the new record, so writing over it without cutting the file
    // would leave a tail of x characters. The folder listing then shows that no helper file
    // remains.
    folder.Write("save.json", std::string(4096, 'x'));
    DataManager manager(folder.path());
    manager.Data().SetBombsCount(1);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
    EXPECT_EQ(folder.Read("save.json"), DataManager::Serialize(manager.Data()));
}

// One wrong value rejects the whole record; nothing is kept from the valid keys around it. The
// oversized numbers must be refused and not wrapped: 4294967296 is 2 to the power 32 and would
// become 0 in 32 bits. Text made only of whitespace counts as broken, unlike a file of zero
// length.
TEST(DataManager, BrokenFileIsKeptAsideAndANewRecordIsUsed)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases{
        {"not JSON", "this is not a save"},
        {"cut off", "{\"completedLevelsCount\":3,\"bombsCou"},
        {"an array", "[1,2,3]"},
        {"a number", "42"},
        {"whitespace only", " \n"},
        {"level as text", "{\"completedLevelsCount\":\"3\"}"},
        {"bombs with a fraction", "{\"bombsCount\":2.5}"},
        {"bombs beyond 32 bits", "{\"bombsCount\":4294967296}"},
        {"flag as number", "{\"isMusicOn\":1}"},
        {"flag as null", "{\"isSoundsOn\":null}"},
        {"ticks as text", "{\"nextDailyBonusTicks\":\"0\"}"},
        {"ticks beyond 64 bits", "{\"nextDailyBonusTicks\":18446744073709551615}"},
        {"tutorials as object", "{\"completedTutorials\":{\"0\":1}}"},
        {"tutorial id as text", "{\"completedTutorials\":[1,\"2\"]}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("save.json", c.text);
        DataManager manager(folder.path());
        Engine::LogCapture capture;

        manager.Load();

        EXPECT_EQ(manager.Data(), DataSave(0, 15, true, true, true));
        EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "save.json").string()));
        EXPECT_EQ(folder.Read("save.json.corrupt"), c.text);
        // Saving after the failure puts a good file in the usual place and must leave the kept
        // copy untouched.
        ASSERT_TRUE(manager.Save());
        EXPECT_EQ(folder.Read("save.json"), kNewRecordText);
        EXPECT_EQ(folder.Read("save.json.corrupt"), c.text);
    }
}

// When the .corrupt name is taken, the next copy gets a number, so the earliest broken save is
// still there after a second failure.
TEST(DataManager, ABrokenFileNeverReplacesOneKeptAsideBefore)
{
    TempFolder folder;
    folder.Write("save.json.corrupt", "first");
    folder.Write("save.json", "second");
    DataManager manager(folder.path());
    manager.Load();
    EXPECT_EQ(folder.Read("save.json.corrupt"), "first");
    EXPECT_EQ(folder.Read("save.json.corrupt.1"), "second");
}

TEST(DataManager, UnusableFolderGivesErrorLinesAndANewRecord)
{
    TempFolder folder;
    // A plain file where the folder should be: nothing can be made or written under it.
    folder.Write("blocked", "a file");
    DataManager manager(folder.path() / "blocked");
    Engine::LogCapture capture;

    manager.Load();
    EXPECT_EQ(manager.Data(), DataSave(0, 15, true, true, true));
    EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "blocked" / "save.json").string()));

    // Drops the lines from Load, so the check below can only be met by an error that Save itself
    // reports.
    capture.Clear();
    EXPECT_FALSE(manager.Save());
    EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "blocked" / "save.json").string()));
    EXPECT_EQ(folder.Read("blocked"), "a file");
}

TEST(DataManager, UnreadableSaveIsReportedAndLeftInPlace)
{
    TempFolder folder;
    // A folder named like the save file can be neither read nor replaced.
    std::filesystem::create_directory(folder.path() / "save.json");
    // The inner folder makes save.json non-empty, so a plain remove cannot delete it. Its presence
    // at the end proves that neither Load nor Save cleared the obstacle by force.
    std::filesystem::create_directory(folder.path() / "save.json" / "keep");
    DataManager manager(folder.path());
    Engine::LogCapture capture;

    manager.Load();
    EXPECT_EQ(manager.Data(), DataSave(0, 15, true, true, true));
    EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "save.json").string()));
    EXPECT_FALSE(manager.Save());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "save.json" / "keep"));
}

// Load makes the folder at the start, but Save may not rely on it still being there: it has to
// create it again before writing.
TEST(DataManager, SaveRemakesAFolderRemovedDuringPlay)
{
    TempFolder folder;
    DataManager manager(folder.path() / "saves");
    manager.Load();
    std::filesystem::remove_all(folder.path() / "saves");
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(folder.Read("saves/save.json"), kNewRecordText);
}
