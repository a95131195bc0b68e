/*
 * Tests the reader that sits between a JSON file and typed settings. Parse or Load yields a set of
 * keys, and the typed readers write into the caller's variable only when the value has the right
 * kind and range, so the caller puts the default there beforehand. A refused value is logged with
 * the file name and key, while a missing key is silent. A file that cannot be used is reported
 * once and then acts as if it had no keys.
 */
#include "base/SettingsFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using Model::SettingsFile;

TEST(SettingsFile, ABrokenOrMissingFileReadsAsNoKeysAndNamesIt)
{
    Engine::LogCapture capture;
    const SettingsFile broken = SettingsFile::Parse("{\"rowCount\": ", "data/Game.json");
    EXPECT_EQ(broken.Find("rowCount"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "data/Game.json: not a JSON object; using the default settings"));

    // This is valid JSON, but the top level must be an object, so the list is refused and its
    // positions do not become keys.
    const SettingsFile list = SettingsFile::Parse("[1, 2]", "data/Game.json");
    EXPECT_EQ(list.Find("0"), nullptr);

    const auto missing = std::filesystem::temp_directory_path() / "linkfall-no-such-folder" / "Game.json";
    const SettingsFile none = SettingsFile::Load(missing);
    EXPECT_EQ(none.Find("columnCount"), nullptr);
    EXPECT_EQ(none.fileName(), missing.string());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 missing.string() + ": cannot read the file; using the default settings"));
    // The three lines belong to the cut-off text, the list and the missing file; the Find calls
    // add none.
    EXPECT_EQ(capture.Lines().size(), 3u) << "one line per file, not one per key";
}

TEST(SettingsFile, EachKindOfValueTakesOnlyItsKindAndKeepsTheValueOtherwise)
{
    Engine::LogCapture capture;
    const SettingsFile file = SettingsFile::Parse(R"({
        "low": 2, "high": 11, "fraction": 3.5, "big": 5000000000, "good": 4,
        "negative": -1, "word": "2", "seconds": 2.5,
        "flag": 1, "on": true, "number": 5, "name": "x",
        "mixed": [1, "x"], "minus": [1, -2], "huge": [4294967296], "list": [0, 7]})",
                                                  "Game.json");
    std::int32_t whole = 9;
    // With the range 3 to 10, 2 and 11 fall just outside, 3.5 is inside but not whole, and
    // 5000000000 does not fit 32 bits. The starting 9 must survive all of them, and the absent key
    // too.
    for (const char* key : {"low", "high", "fraction", "big", "missing"})
    {
        file.Int(key, whole, 3, 10);
        EXPECT_EQ(whole, 9) << key;
    }
    file.Int("good", whole, 3, 10);
    EXPECT_EQ(whole, 4);

    double seconds = 1.0;
    // Seconds accepts both double and float, so each is checked with a refused and an accepted
    // value.
    float shortSeconds = 1.0f;
    file.Seconds("negative", seconds);
    file.Seconds("word", shortSeconds);
    EXPECT_DOUBLE_EQ(seconds, 1.0);
    EXPECT_FLOAT_EQ(shortSeconds, 1.0f);
    file.Seconds("seconds", seconds);
    file.Seconds("seconds", shortSeconds);
    EXPECT_DOUBLE_EQ(seconds, 2.5);
    EXPECT_FLOAT_EQ(shortSeconds, 2.5f);

    bool flag = false;
    file.Bool("flag", flag);
    EXPECT_FALSE(flag);
    file.Bool("on", flag);
    EXPECT_TRUE(flag);

    std::string text = "kept";
    file.Text("number", text);
    EXPECT_EQ(text, "kept");
    file.Text("name", text);
    EXPECT_EQ(text, "x");

    std::vector<std::int32_t> list{5};
    // One bad element rejects the whole list, so "mixed" does not leave a partial {1}. 4294967296
    // is 2^32 and would become 0 if cut to 32 bits, which looks valid, so the range must be
    // checked before narrowing.
    for (const char* key : {"mixed", "minus", "huge", "number"})
    {
        file.IntList(key, list);
        EXPECT_EQ(list, std::vector<std::int32_t>{5}) << key;
    }
    // Zero is allowed, and an accepted list replaces the old content instead of being appended to
    // it.
    file.IntList("list", list);
    EXPECT_EQ(list, (std::vector<std::int32_t>{0, 7}));

    // The sum is 4 from Int, 2 from Seconds, 1 from Bool, 1 from Text and 4 from IntList.
    EXPECT_EQ(capture.Lines().size(), 12u) << "every refused value has its line, a missing key none";
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Game.json: \"big\" must be an integer from 3 to 10; using the default"));
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error,
                         "Game.json: \"word\" must be a number of seconds, 0 or more; using the default"));
    EXPECT_TRUE(capture.Contains(
        Engine::LogLevel::Error,
        "Game.json: \"huge\" must be a list of whole numbers, 0 or more; using the default"));
}

} // namespace
