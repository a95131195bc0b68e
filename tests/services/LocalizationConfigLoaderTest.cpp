/*
 * Covers how language files become configs, from a single text up to a whole folder. Parse drops a
 * bad record but keeps its file, and drops the file when the text, its language or its list is
 * unusable, with one log line for each problem. Load reads a folder and reports what it leaves
 * out, while LoadQuietly reads just English and one asked language and logs nothing. LanguageOf
 * finds a text's language without needing the rest of it to be valid. Both folder loads fall back
 * to an empty English config as the default.
 */
#include "services/LocalizationConfigLoader.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using Localization::LocalizationConfigLoader;

// The temporary stream closes at the end of the statement, so the text is on disk before the test
// goes on to load the folder.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

} // namespace

TEST(LocalizationConfigLoader, ReadsEveryFieldOfARecordAndKeepsTheFileOrder)
{
    // The key "a" appears twice and both records must survive in file order, since picking between
    // duplicates is left to the lookup. An empty value is accepted here too; only an absent or
    // non-text one is refused.
    const auto config = LocalizationConfigLoader::Parse(
        R"({"language": "Russian", "localizations": [
             {"key": "a", "value": "Ходы", "font": "DejaVuSans", "fontSize": 30, "lineSpacing": 1.2,
              "isUpper": true, "alignment": "BottomRight"},
             {"key": "b", "value": ""},
             {"key": "a", "value": "второй"}]})",
        "Russian.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->language, "Russian");
    ASSERT_EQ(config->localizations.size(), 3u);
    const auto& first = config->localizations[0];
    EXPECT_EQ(first.value, "Ходы");
    EXPECT_EQ(first.font, "DejaVuSans");
    EXPECT_EQ(first.fontSize, 30);
    EXPECT_FLOAT_EQ(first.lineSpacing, 1.2f);
    EXPECT_TRUE(first.isUpper);
    EXPECT_EQ(first.TextAlignment, Engine::TextAlignment::BottomRight);
    // An alignment left out stays unset instead of taking a default, which lets a widget keep its
    // own.
    EXPECT_FALSE(config->localizations[1].TextAlignment);
    EXPECT_EQ(config->localizations[2].value, "второй");
}

TEST(LocalizationConfigLoader, ABrokenRecordIsLeftOutNamingTheFileAndTheRecord)
{
    // Each pair is a bad record and the start of its expected message. The 0 in "text 0" is the
    // record's zero-based place in the file's list.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(3)", "text 0: must be an object"},
        {R"({"value": "x"})", "text 0: \"key\" must be a text"},
        {R"({"key": "k"})", "text 0: \"value\" must be a text"},
        {R"({"key": "k", "value": "x", "font": "../../etc/passwd"})", "text 0: \"font\" must be"},
        {R"({"key": "k", "value": "x", "fontSize": -1})", "text 0: \"fontSize\" must be"},
        {R"({"key": "k", "value": "x", "fontSize": 1.5})", "text 0: \"fontSize\" must be"},
        {R"({"key": "k", "value": "x", "lineSpacing": "wide"})", "text 0: \"lineSpacing\" must be"},
        {R"({"key": "k", "value": "x", "isUpper": 1})", "text 0: \"isUpper\" must be"},
        {R"({"key": "k", "value": "x", "alignment": "Middle"})", "text 0: \"alignment\" must be one of"},
    };
    for (const auto& [record, problem] : cases)
    {
        Engine::LogCapture log;
        // The bad record goes in front of a sound one, so the survivor sits at index 0 of the
        // result although it was second in the file.
        const auto config = LocalizationConfigLoader::Parse(
            R"({"language": "German", "localizations": [)" + record + R"(, {"key": "ok", "value": "gut"}]})",
            "German.json");
        ASSERT_TRUE(config) << record;
        ASSERT_EQ(config->localizations.size(), 1u) << record;
        EXPECT_EQ(config->localizations[0].key, "ok");
        ASSERT_EQ(log.Lines().size(), 1u) << record;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the rest of the message free.
        EXPECT_EQ(log.Lines()[0].text.rfind("German.json: " + problem, 0), 0u) << log.Lines()[0].text;
    }
}

TEST(LocalizationConfigLoader, AFileThatIsNotALanguageIsLeftOut)
{
    // Language names are compared with their case: "russian" is refused just as "Klingon" is. A
    // list that is an object costs the whole file, unlike a bad record inside a proper list.
    for (const char* text : {"not json", "[]", R"({"localizations": []})", R"({"language": "Klingon",
             "localizations": []})",
                             R"({"language": "russian", "localizations": []})",
                             R"({"language": "Russian", "localizations": {}})"})
    {
        Engine::LogCapture log;
        EXPECT_FALSE(LocalizationConfigLoader::Parse(text, "Broken.json")) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].text.rfind("Broken.json: ", 0), 0u) << log.Lines()[0].text;
    }
}

TEST(LocalizationConfigLoader, AFolderGivesEveryLanguageWithEnglishAsTheDefault)
{
    // Five files end as two languages and two log lines: the broken file and the repeated Russian
    // one cost a line each, while notes.txt is passed over in silence.
    Support::TempFolder folder;
    Write(folder.path() / "Russian.json",
          R"({"language": "Russian", "localizations": [{"key": "k", "value": "к"}]})");
    Write(folder.path() / "English.json",
          R"({"language": "English", "localizations": [{"key": "k", "value": "k"}]})");
    Write(folder.path() / "Copy.json", R"({"language": "Russian", "localizations": []})");
    Write(folder.path() / "Broken.json", "{");
    Write(folder.path() / "notes.txt", "not a language");
    Engine::LogCapture log;
    const LocalizationConfigLoader::Result result = LocalizationConfigLoader::Load(folder.path());
    EXPECT_EQ(result.defaultConfig.language, "English");
    ASSERT_EQ(result.defaultConfig.localizations.size(), 1u);
    ASSERT_EQ(result.configs.size(), 2u);
    EXPECT_EQ(result.configs[0].language, "English");
    EXPECT_EQ(result.configs[1].language, "Russian");
    EXPECT_EQ(log.Lines().size(), 2u) << "the broken file and the second Russian one";
}

TEST(LocalizationConfigLoader, WithoutAnEnglishFileTheDefaultIsAnEmptyEnglish)
{
    Support::TempFolder folder;
    Engine::LogCapture log;
    // The same capture runs through both loads, so the later count of 2 means one line from each.
    const LocalizationConfigLoader::Result none = LocalizationConfigLoader::Load(folder.path() / "missing");
    EXPECT_EQ(none.defaultConfig.language, "English");
    EXPECT_TRUE(none.defaultConfig.localizations.empty());
    EXPECT_TRUE(none.configs.empty());
    EXPECT_EQ(log.Lines().size(), 1u);

    Write(folder.path() / "German.json", R"({"language": "German", "localizations": []})");
    const LocalizationConfigLoader::Result german = LocalizationConfigLoader::Load(folder.path());
    EXPECT_EQ(german.defaultConfig.language, "English");
    // The stand-by English serves only as the default and is not added to the configs, which hold
    // German alone.
    EXPECT_EQ(german.configs.size(), 1u);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(LocalizationConfigLoader, ALanguageIsNamedByItsTopLevelFieldAlone)
{
    // The first text breaks off inside its list and still gives German. A "language" that is a
    // value, or that sits inside a record, must not count, and a name that is not a text gives an
    // empty result.
    const struct
    {
        const char* text;
        const char* language;
    } cases[] = {
        {R"({"language": "German", "localizations": [)", "German"},
        {R"({"localizations": [{"key": "language", "value": "Russian"}], "language": "French"})", "French"},
        {R"({"localizations": [{"language": "Russian"}]})", ""},
        {R"({"language": 7, "localizations": []})", ""},
        {R"(["language", "German"])", ""},
        {"{\"lang", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(LocalizationConfigLoader::LanguageOf(c.text), c.language) << c.text;
    }
}

TEST(LocalizationConfigLoader, QuietlyReadsOnlyEnglishAndTheAskedLanguageFromTheFirstFilesThatHoldThem)
{
    Support::TempFolder folder;
    // The text names Russian but breaks off inside a value, so its language can be read while its
    // parse fails. The loader then has to move on to B.json.
    Write(folder.path() / "A.json", R"({"language": "Russian", "localizations": [{"key": "k", "value": ")");
    Write(folder.path() / "B.json",
          R"({"language": "Russian", "localizations": [{"key": "k", "value": "к"}]})");
    // This is a sound Russian file without records, so the one record expected below proves that
    // B.json, the first sound one, was taken.
    Write(folder.path() / "C.json", R"({"language": "Russian", "localizations": []})");
    Write(folder.path() / "English.json",
          R"({"language": "English", "localizations": [{"key": "k", "value": "k"}]})");
    // A full read would report this record's numeric key; the silent log fits a load that was
    // asked only for Russian.
    Write(folder.path() / "German.json", R"({"language": "German", "localizations": [{"key": 1}]})");
    Engine::LogCapture log;
    const LocalizationConfigLoader::Result russian =
        LocalizationConfigLoader::LoadQuietly(folder.path(), "Russian");
    EXPECT_TRUE(log.Lines().empty()) << "the problems are told when every file is read";
    ASSERT_EQ(russian.configs.size(), 2u);
    EXPECT_EQ(russian.configs[0].language, "English");
    EXPECT_EQ(russian.configs[1].language, "Russian");
    ASSERT_EQ(russian.configs[1].localizations.size(), 1u) << "the broken first file is passed over";
    EXPECT_EQ(russian.configs[1].localizations[0].value, "к");
    ASSERT_EQ(russian.defaultConfig.localizations.size(), 1u);

    // A language that no file holds is no error: English comes back alone, and still nothing is
    // logged.
    const LocalizationConfigLoader::Result finnish =
        LocalizationConfigLoader::LoadQuietly(folder.path(), "Finnish");
    ASSERT_EQ(finnish.configs.size(), 1u);
    EXPECT_EQ(finnish.configs[0].language, "English");

    const LocalizationConfigLoader::Result none =
        LocalizationConfigLoader::LoadQuietly(folder.path() / "x", "German");
    EXPECT_TRUE(none.configs.empty());
    EXPECT_EQ(none.defaultConfig.language, "English");
    EXPECT_TRUE(log.Lines().empty());
}
