/*
 * Tests the loading and saving of the record against real files in a temporary folder. A test
 * either writes text to save.json, calls Load and compares the record, the folder and the captured
 * log lines, or fills a record, calls Save and compares the exact text. Problems are graded: a
 * file that cannot be parsed gives a new record, while a single wrong value is replaced and the
 * others are kept. In both cases the original text is put aside under another name. Log captures
 * are made before the call under test, as they are meant to hold its lines.
 */
#include "base/DataManager.h"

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

// Compared character by character, so the key order, the missing spaces and the closing line break
// all count. A new field in the record has to be added here too.
const std::string kNewRecordText = "{\"completedLevelsCount\":0,\"bombsCount\":15,\"isMusicOn\":true,"
                                   "\"isSoundsOn\":true,\"isNotificationsOn\":true,\"nextDailyBonusTicks\":0,"
                                   "\"completedTutorials\":[]}\n";

// Looks at Error lines only and matches a part of the text, so a test can name just the path or
// just the problem.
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

// Builds an expected record in one call. The constructor takes only the first five values, so the
// ticks and the tutorials are set afterwards.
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
    // Load creates the file but writes no record into it. An empty file reads as a new record, so
    // a second start before the first save gives the same values.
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
    // Neither of the two folders exists, so Load has to create the whole path and not just its
    // last part.
    DataManager manager(folder.path() / "user" / "linkfall");
    manager.Load();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "user" / "linkfall" / "save.json"));
}

TEST(DataManager, LoadsWhatTheFileHoldsAndDefaultsMissingKeys)
{
    struct Case
    {
        const char* name;
        std::string text;
        DataSave expected;
    };
    // An empty file and an empty object differ: the first gives a new record with 15 bombs and all
    // switches on, while in the second each missing key reads as 0, false or an empty list.
    // Numbers are judged by value and not by spelling, so 12.0 and 1e1 read as 12 and 10.
    const std::vector<Case> cases{
        {"empty text", "", Record(0, 15, true, true, true, 0, {})},
        {"empty object", "{}", Record(0, 0, false, false, false, 0, {})},
        {"some keys", "{\"bombsCount\":4,\"isSoundsOn\":true}", Record(0, 4, false, true, false, 0, {})},
        {"unknown keys are ignored", "{\"completedLevelsCount\":2,\"coins\":99,\"extra\":{\"a\":[1]}}",
         Record(2, 0, false, false, false, 0, {})},
        {"spaces and another key order",
         " {\n \"completedTutorials\" : [ 5, 5 ],\"nextDailyBonusTicks\":638000000000000000, "
         "\"isNotificationsOn\":true,\"isMusicOn\":true,\"bombsCount\":1,\"completedLevelsCount\":7 }\n",
         Record(7, 1, true, false, true, 638000000000000000, {5, 5})},
        {"range limits",
         "{\"completedLevelsCount\":2147483647,\"bombsCount\":9999,"
         "\"nextDailyBonusTicks\":9223372036854775807,\"completedTutorials\":[-2147483648]}",
         Record(2147483647, 9999, false, false, false, 9223372036854775807, {-2147483648})},
        {"whole numbers written with a point or an exponent",
         "{\"completedLevelsCount\":12.0,\"bombsCount\":1e1,\"nextDailyBonusTicks\":6.38e17,"
         "\"completedTutorials\":[2.0,3]}",
         Record(12, 10, false, false, false, 638000000000000000, {2, 3})},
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
        // Loading a good file must not rewrite it, even when its spacing and key order differ from
        // what Save would produce.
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

    // The ticks have more digits than a double can hold exactly, so a detour through floating
    // point would change the last ones and fail the comparison.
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
    // The lowest 64-bit number is written as a subtraction because its positive counterpart does
    // not fit a signed 64-bit literal.
    const std::vector<DataSave> records{
        Record(29, 0, false, false, true, 1, {3, 0, 3}),
        Record(2147483647, 9999, true, false, false, -9223372036854775807 - 1, {}),
        Record(0, 15, true, true, true, 0, {}),
    };
    for (const DataSave& record : records)
    {
        DataManager writer(folder.path());
        writer.Data() = record;
        ASSERT_TRUE(writer.Save());

        // A second manager does the reading, so the values can come only from the disk and not
        // from the writer's memory.
        DataManager reader(folder.path());
        reader.Load();
        EXPECT_EQ(reader.Data(), record);
    }
}

TEST(DataManager, SaveLeavesOnlyTheSaveFileBehind)
{
    TempFolder folder;
    // The old content is longer than a record, so writing over it in place without cutting the
    // rest would leave a tail of x behind. No Load comes first, so Save must work without one.
    folder.Write("save.json", std::string(4096, 'x'));
    DataManager manager(folder.path());
    manager.Data().SetBombsCount(1);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
    EXPECT_EQ(folder.Read("save.json"), DataManager::Serialize(manager.Data()));
}

TEST(DataManager, BrokenFileIsKeptAsideAndANewRecordIsUsed)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The file with only whitespace counts as broken, unlike one with no characters at all, which
    // reads as a new record.
    const std::vector<Case> cases{
        {"not JSON", "this is not a save"},
        {"cut off", "{\"completedLevelsCount\":3,\"bombsCou"},
        {"an array", "[1,2,3]"},
        {"a number", "42"},
        {"whitespace only", " \n"},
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
        ASSERT_TRUE(manager.Save());
        EXPECT_EQ(folder.Read("save.json"), kNewRecordText);
        // The save that follows must replace save.json alone and leave the copy put aside
        // untouched.
        EXPECT_EQ(folder.Read("save.json.corrupt"), c.text);
    }
}

TEST(DataManager, AWrongValueCostsOnlyThatValue)
{
    struct Case
    {
        const char* name;
        std::string wrong;   // one key and its value, put among good keys
        DataSave expected;   // the good keys: level 12, 4 bombs, sounds on, tutorials [1]
        const char* problem; // a piece of the error line
    };
    const auto record = [](int level, int bombs, bool music, bool sounds, std::int64_t ticks,
                           std::vector<std::int32_t> tutorials)
    { return Record(level, bombs, music, sounds, false, ticks, std::move(tutorials)); };
    // Numbers outside the range go to the nearest limit: -5 bombs become 0 and 4294967296 become
    // 9999, although its low 32 bits are all zero. Values of the wrong kind take the new record's
    // value instead, so bombs of 2.5 read as 15. This also sets a wrong flag apart from a missing
    // one: music given as 1 reads as true, but with no key at all it reads as false.
    const std::vector<Case> cases{
        {"level as text", "\"completedLevelsCount\":\"3\"", record(0, 4, false, true, 0, {1}),
         "\"completedLevelsCount\" is \"3\", not a whole number; it reads as 0"},
        {"negative level", "\"completedLevelsCount\":-3", record(0, 4, false, true, 0, {1}),
         "\"completedLevelsCount\" is -3, below 0"},
        {"bombs with a fraction", "\"bombsCount\":2.5", record(12, 15, false, true, 0, {1}),
         "\"bombsCount\" is 2.5, not a whole number; it reads as 15"},
        {"negative bombs", "\"bombsCount\":-5", record(12, 0, false, true, 0, {1}),
         "\"bombsCount\" is -5, below 0; it reads as 0"},
        {"bombs at the 32-bit limit", "\"bombsCount\":2147483647", record(12, 9999, false, true, 0, {1}),
         "\"bombsCount\" is 2147483647, above 9999; it reads as 9999"},
        {"bombs beyond 32 bits", "\"bombsCount\":4294967296", record(12, 9999, false, true, 0, {1}),
         "\"bombsCount\" is 4294967296, above 9999"},
        {"bombs beyond any integer", "\"bombsCount\":1e300", record(12, 9999, false, true, 0, {1}),
         "\"bombsCount\" is 1e+300, above 9999"},
        {"flag as number", "\"isMusicOn\":1", record(12, 4, true, true, 0, {1}),
         "\"isMusicOn\" is 1, not true or false; it reads as true"},
        {"flag as null", "\"isMusicOn\":null", record(12, 4, true, true, 0, {1}), "\"isMusicOn\" is null"},
        {"ticks as text", "\"nextDailyBonusTicks\":\"0\"", record(12, 4, false, true, 0, {1}),
         "\"nextDailyBonusTicks\" is \"0\""},
        {"ticks beyond 64 bits", "\"nextDailyBonusTicks\":18446744073709551615",
         record(12, 4, false, true, 0, {1}), "\"nextDailyBonusTicks\" is 18446744073709551615"},
    };
    // Kept apart because these cases bring their own tutorial list, so the good text they join has
    // none. A value that is not a list gives an empty one, while a wrong entry is dropped alone:
    // [1,"2",3] reads as 1 and 3.
    const std::vector<Case> listCases{
        {"tutorials as object", "\"completedTutorials\":{\"0\":1}", record(12, 4, false, true, 0, {}),
         "\"completedTutorials\" is not a list"},
        {"one tutorial id as text", "\"completedTutorials\":[1,\"2\",3]",
         record(12, 4, false, true, 0, {1, 3}), "\"completedTutorials\" holds \"2\""},
    };
    const auto check = [](const Case& c, const std::string& text)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("save.json", text);
        DataManager manager(folder.path());
        Engine::LogCapture capture;

        manager.Load();

        EXPECT_EQ(manager.Data(), c.expected);
        EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "save.json").string() + ": " + c.problem));
        EXPECT_EQ(folder.Read("save.json.corrupt"), text) << "the original is kept as it was";
        // Load itself writes the repaired record, with no call to Save.
        EXPECT_EQ(folder.Read("save.json"), DataManager::Serialize(c.expected)) << "what was read is written";
    };
    for (const Case& c : cases)
    {
        // The wrong key is put last. For the level and the bombs it repeats a good key, and the
        // later value is the one that is read.
        check(
            c,
            "{\"completedLevelsCount\":12,\"bombsCount\":4,\"isSoundsOn\":true,\"completedTutorials\":[1]," +
                c.wrong + "}");
    }
    for (const Case& c : listCases)
    {
        check(c, "{\"completedLevelsCount\":12,\"bombsCount\":4,\"isSoundsOn\":true," + c.wrong + "}");
    }
}

TEST(DataManager, LoadRemovesTemporariesLeftByAnInterruptedSave)
{
    TempFolder folder;
    folder.Write("save.json", "{\"bombsCount\":3}");
    folder.Write("save.json.4242.tmp", "{\"bombsCo");
    folder.Write("save.json.1.tmp", "");
    // Only names made of the save file's name, a number and the tmp ending are removed. This one
    // has a word in place of the number and the next belongs to another file, so both must stay.
    folder.Write("save.json.old.tmp", "not ours");
    folder.Write("other.json.4242.tmp", "not ours");
    DataManager manager(folder.path());
    Engine::LogCapture capture;

    manager.Load();

    EXPECT_EQ(manager.Data().BombsCount(), 3);
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"other.json.4242.tmp", "save.json", "save.json.old.tmp"}));
    // The removal is reported as information and not as an error, since the save itself is whole.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Removed " +
                                                             (folder.path() / "save.json.4242.tmp").string() +
                                                             ", left by an interrupted write of the save"));
}

TEST(DataManager, ABrokenFileNeverReplacesOneKeptAsideBefore)
{
    TempFolder folder;
    folder.Write("save.json.corrupt", "first");
    folder.Write("save.json", "second");
    DataManager manager(folder.path());
    manager.Load();
    EXPECT_EQ(folder.Read("save.json.corrupt"), "first");
    // With the first name taken, the copy gets a number at its end, so both broken texts remain.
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

    // Drops the lines from Load, so the error found below must come from Save.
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
    // An entry inside keeps the folder from being removed or replaced as an empty one, and its
    // survival shows that nothing was cleared to make room.
    std::filesystem::create_directory(folder.path() / "save.json" / "keep");
    DataManager manager(folder.path());
    Engine::LogCapture capture;

    manager.Load();
    EXPECT_EQ(manager.Data(), DataSave(0, 15, true, true, true));
    EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "save.json").string()));
    EXPECT_FALSE(manager.Save());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "save.json" / "keep"));
}

TEST(DataManager, SaveRemakesAFolderRemovedDuringPlay)
{
    TempFolder folder;
    DataManager manager(folder.path() / "saves");
    manager.Load();
    // Takes away the folder that Load made, so Save has to create it again by itself.
    std::filesystem::remove_all(folder.path() / "saves");
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(folder.Read("saves/save.json"), kNewRecordText);
}
