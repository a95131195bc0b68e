/*
 * Pins the parsing of a text that must hold a JSON array: a good one is returned without logging,
 * and a bad one gives an empty optional and one error line built from the file name, the problem
 * and the consequence the caller passed.
 */
#include "services/JsonArrayFile.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

TEST(JsonArrayFile, GivesTheArrayWithoutAnyLine)
{
    Engine::LogCapture capture;
    const auto document = Services::JsonArrayFile::Parse(R"([1, {"a": 2}])", "list.json", "nothing loaded");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->size(), 2u);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(JsonArrayFile, ABadTextIsOneErrorLineNamingTheFileAndTheConsequence)
{
    struct Case
    {
        const char* text;
        const char* line;
    };
    // Broken or empty text fails as JSON; an object or a bare number is valid JSON of the wrong
    // kind.
    const Case cases[] = {
        {R"([1, 2)", "list.json: not valid JSON; nothing loaded"},
        {"", "list.json: not valid JSON; nothing loaded"},
        {R"({"a": [1]})", "list.json: must be a JSON array; nothing loaded"},
        {"7", "list.json: must be a JSON array; nothing loaded"},
    };
    for (const Case& c : cases)
    {
        Engine::LogCapture capture;
        EXPECT_FALSE(Services::JsonArrayFile::Parse(c.text, "list.json", "nothing loaded").has_value())
            << c.text;
        ASSERT_EQ(capture.Lines().size(), 1u) << c.text;
        EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_EQ(capture.Lines()[0].text, c.line);
    }
}

} // namespace
