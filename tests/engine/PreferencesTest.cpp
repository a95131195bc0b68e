/*
 * Checks a store of integers and texts that is kept in one JSON file. Setters change only the
 * values in memory, Save writes them out, and Load replaces them with what the file holds. When
 * Load meets something unreadable it logs an error, keeps the original text beside the file under
 * a .corrupt name and carries on with the keys it could read. If the original cannot be kept
 * aside, Save refuses to overwrite it. The tests that use the disk work in a temporary folder, and
 * a LogCapture has to exist before the call whose messages it should see.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using Engine::Preferences;
using Support::TempFolder;

namespace
{

// Only lines of level Error count, so a message logged at another level does not satisfy a test.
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

} // namespace

TEST(Preferences, SavedIntegersAndTextsLoadBack)
{
    TempFolder folder;
    Preferences written(folder.path() / "prefs.json");
    written.SetInt("reward_index", 3);
    written.SetInt("negative", -2147483647 - 1);
    written.SetString("reward-timer", "638712345678901234");
    // Covers characters that JSON must escape and a two-byte UTF-8 character.
    written.SetString("quote", "say \"hi\"\n\xc3\xa9");
    written.SetString("empty", "");
    ASSERT_TRUE(written.Save());
    // Saving leaves nothing else in the folder, such as a temporary file.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json"});

    Preferences read(folder.path() / "prefs.json");
    read.Load();
    EXPECT_EQ(read.GetInt("reward_index"), 3);
    EXPECT_EQ(read.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(read.GetString("reward-timer"), "638712345678901234");
    EXPECT_EQ(read.GetString("quote"), "say \"hi\"\n\xc3\xa9");
    EXPECT_TRUE(read.HasKey("empty"));
    // An empty text is a stored value, so the default must not replace it.
    EXPECT_EQ(read.GetString("empty", "default"), "");
}

TEST(Preferences, MissingKeysAndKeysOfTheOtherKindGiveTheDefault)
{
    // Neither Load nor Save is called here, so the path is only a name.
    Preferences prefs("unused.json");
    prefs.SetInt("number", 5);
    prefs.SetString("text", "7");
    EXPECT_EQ(prefs.GetInt("absent", 11), 11);
    EXPECT_EQ(prefs.GetString("absent", "none"), "none");
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetString("number", "n"), "n");

    // A key holds one value of one kind, so setting a text replaces the integer.
    prefs.SetString("number", "now a text");
    EXPECT_EQ(prefs.GetString("number"), "now a text");
    prefs.DeleteKey("number");
    EXPECT_FALSE(prefs.HasKey("number"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("text"));
}

TEST(Preferences, LoadReplacesWhatIsInMemoryAndAMissingFileIsEmpty)
{
    TempFolder folder;
    Preferences prefs(folder.path() / "prefs.json");
    prefs.SetInt("unsaved", 1);
    Engine::LogCapture capture;
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    // A missing file is the normal first start: it logs nothing, and loading does not create the
    // file.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(Preferences, BrokenFileIsReportedKeptAsideAndTreatedAsEmpty)
{
    // The second and third texts are valid JSON, but their root is not an object, so they count as
    // broken too.
    const std::vector<std::string> texts{
        "{\"reward_index\":",
        "[]",
        "\"text\"",
        "",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        TempFolder folder;
        folder.Write("prefs.json", text);
        Preferences prefs(folder.path() / "prefs.json");
        Engine::LogCapture capture;

        prefs.Load();

        EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "prefs.json").string()));
        EXPECT_FALSE(prefs.HasKey("reward_index"));
        EXPECT_EQ(folder.Read("prefs.json.corrupt"), text);
        // The broken file is moved rather than copied, so the next Load finds no file and starts
        // empty.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "prefs.json"));
    }
}

TEST(Preferences, AKeyThatCannotBeReadIsLeftOutAndTheOthersAreKept)
{
    struct Case
    {
        // Raw JSON that is pasted into the file as the value of "reward-timer".
        std::string value;
        std::string problem;
    };
    const std::vector<Case> cases{
        // A moment in ticks written as a number instead of a text.
        {"638712345678901234", "\"reward-timer\" is a whole number too large for an integer entry"},
        {"18446744073709551615", "\"reward-timer\" is a whole number too large for an integer entry"},
        {"-2147483649", "\"reward-timer\" is a whole number too large for an integer entry"},
        {"1.5", "\"reward-timer\" is a fraction, not a whole number or a text"},
        {"true", "\"reward-timer\" is true or false, not a whole number or a text"},
        {"null", "\"reward-timer\" is null, not a whole number or a text"},
        {"[1]", "\"reward-timer\" is a list, not a whole number or a text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        const std::string text = "{\"reward-timer\":" + c.value + ",\"reward_index\":2,\"name\":\"x\"}";
        folder.Write("prefs.json", text);
        Preferences prefs(folder.path() / "prefs.json");
        Engine::LogCapture capture;

        prefs.Load();

        EXPECT_FALSE(prefs.HasKey("reward-timer"));
        EXPECT_EQ(prefs.GetInt("reward_index"), 2);
        EXPECT_EQ(prefs.GetString("name"), "x");
        EXPECT_TRUE(HasErrorMentioning(capture, c.problem));
        EXPECT_FALSE(HasErrorMentioning(capture, "neither"));
        EXPECT_EQ(folder.Read("prefs.json.corrupt"), text) << "the original is kept";
        // Save is not called in this test, so what a second store reads here was written by Load
        // itself.
        Preferences reread(folder.path() / "prefs.json");
        reread.Load();
        EXPECT_EQ(reread.GetInt("reward_index"), 2) << "the readable keys are on disk at once";
        EXPECT_FALSE(reread.HasKey("reward-timer"));
    }
}

TEST(Preferences, AnIntegerWrittenWithAPointOrAnExponentReadsAsThatInteger)
{
    TempFolder folder;
    folder.Write("prefs.json", "{\"reward_index\":2.0,\"other\":1e1}");
    Preferences prefs(folder.path() / "prefs.json");
    Engine::LogCapture capture;
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("reward_index"), 2);
    EXPECT_EQ(prefs.GetInt("other"), 10);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST(Preferences, LoadRemovesTemporariesLeftByAnInterruptedWrite)
{
    TempFolder folder;
    folder.Write("prefs.json", "{\"reward_index\":1}");
    // Only a name with a number between the file name and .tmp is taken for a leftover. The one
    // with "backup" in that place stays.
    folder.Write("prefs.json.4242.tmp", "{\"reward_in");
    folder.Write("prefs.json.backup.tmp", "not ours");
    Preferences prefs(folder.path() / "prefs.json");
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("reward_index"), 1);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.backup.tmp"}));
}

TEST(Preferences, ABrokenFileThatCannotBeKeptAsideIsNeverOverwritten)
{
    // The longest name a folder takes: no kept-aside name fits beside it.
    const std::string name = std::string(250, 'p') + ".json";
    // The first text does not parse at all, the second parses but has one unreadable key. Both
    // need the original kept aside.
    for (const std::string text : {"{\"reward_index\":", "{\"reward_index\":2,\"reward-timer\":true}"})
    {
        SCOPED_TRACE(text);
        TempFolder folder;
        folder.Write(name, text);
        Preferences prefs(folder.path() / name);
        Engine::LogCapture capture;

        prefs.Load();
        // Gives Save a new value to write, so its refusal below is not for lack of a change.
        prefs.SetInt("reward_index", 5);

        EXPECT_TRUE(HasErrorMentioning(capture, "could not be kept aside"));
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(HasErrorMentioning(capture, "is not written"));
        EXPECT_EQ(folder.Read(name), text);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
    }
}

TEST(Preferences, SaveToAnUnusableFolderFailsWithAnErrorLine)
{
    TempFolder folder;
    folder.Write("blocked", "a file");
    // "blocked" is a file, so no folder of that name can be made to hold prefs.json.
    Preferences prefs(folder.path() / "blocked" / "prefs.json");
    prefs.SetInt("reward_index", 2);
    Engine::LogCapture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(HasErrorMentioning(capture, (folder.path() / "blocked" / "prefs.json").string()));
    EXPECT_EQ(folder.Read("blocked"), "a file");
}

TEST(Preferences, SaveMakesTheFolderAndSurvivesTextThatIsNotUtf8)
{
    TempFolder folder;
    Preferences prefs(folder.path() / "new" / "prefs.json");
    // The literal is split because b is a hex digit: written together, \xffb would be read as one
    // escape.
    prefs.SetString("broken", std::string("a\xff"
                                          "b"));
    ASSERT_TRUE(prefs.Save());

    Preferences read(folder.path() / "new" / "prefs.json");
    read.Load();
    // Only the presence of the key is checked, not which text the invalid byte turned into.
    EXPECT_TRUE(read.HasKey("broken"));
}
