/*
 * Feeds JSON text to the ball loader and checks both the set of balls that comes back and the
 * lines written to the log. Each test opens its Engine::LogCapture before it parses, so that
 * errors logged during parsing are there to be looked up afterwards. A bad record costs only that
 * record, while a missing half of the set is filled from built-in balls. The last test reads the
 * real data file through Load instead of inline text, so it guards the data as well as the code.
 */
#include "board/BallConfigLoader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using Model::BallConfigLoader;
using Model::BallType;

// The three records differ in what they leave out, so one parse covers both given and derived
// fields.
TEST(BallConfigLoader, ReadsOrdinaryKindsAndTheSpecialBall)
{
    Engine::LogCapture capture;
    const auto set = BallConfigLoader::Parse(R"([
        {"name": "RedBall", "type": "Red", "sprite": "ball", "color": "#FF0000",
         "lineColor": [0, 0, 1, 0.5], "score": 3},
        {"type": "Blue", "color": "#0000FF80"},
        {"name": "Star", "type": "Special", "sprite": "ball_special", "color": [1, 1, 1]}
    ])",
                                             "Balls.json");
    // Leaving out optional fields is not an error: the second record has no name, sprite, line
    // colour or score, and still nothing may be logged.
    EXPECT_TRUE(capture.Lines().empty());
    ASSERT_EQ(set.ordinary.size(), 2u);
    const auto red = set.ordinary[0].BallData();
    EXPECT_EQ(set.ordinary[0].name(), "RedBall");
    EXPECT_EQ(red.Type(), BallType::Red);
    EXPECT_EQ(red.Sprite(), "ball");
    EXPECT_EQ(red.Color(), Engine::Color::Rgb(255, 0, 0));
    EXPECT_EQ(red.LineColor(), (Engine::Color{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(red.Score(), 3);
    const auto blue = set.ordinary[1].BallData();
    // Without a "name" the loader builds one from the type: "Blue" becomes "BlueBall".
    EXPECT_EQ(set.ordinary[1].name(), "BlueBall");
    // The fourth hex pair is the alpha: 0x80 is 128.
    EXPECT_EQ(blue.Color(), Engine::Color::Rgb(0, 0, 255, 128));
    EXPECT_EQ(blue.LineColor(), blue.Color()); // the line takes the ball's colour when not given
    EXPECT_EQ(set.special.name(), "Star");
    EXPECT_EQ(set.special.BallData().Type(), BallType::Special);
}

TEST(BallConfigLoader, SkipsABadRecordNamingTheFileAndElement)
{
    struct Case
    {
        const char* record;
        const char* line;
    };
    // Elements count from 0. The bad record sits between a Red at 0 and a Special at 2, so the
    // messages speak of element 1. The two big scores are tried because 3000000000 and its
    // negative do not fit a 32-bit int; they must be refused, not wrapped round.
    const Case cases[] = {
        {R"({"type": "Pink", "color": "#FFFFFF"})",
         "Balls.json: element 1: \"type\" must be one of Red, Blue, Green, Yellow, Purple, Special; skipped"},
        {R"({"type": "Green"})", "Balls.json: element 1: \"color\" is missing; skipped"},
        {R"({"type": "Green", "color": "#GG0000"})", "Balls.json: element 1: \"color\" must be \"#RRGGBB\", "
                                                     "\"#RRGGBBAA\" or [r, g, b, a] in 0..1; skipped"},
        {R"({"type": "Green", "color": [2, 0, 0]})", "Balls.json: element 1: \"color\" must be \"#RRGGBB\", "
                                                     "\"#RRGGBBAA\" or [r, g, b, a] in 0..1; skipped"},
        {R"({"type": "Green", "color": "#00FF00", "score": "many"})",
         "Balls.json: element 1: \"score\" must be an integer; skipped"},
        {R"({"type": "Green", "color": "#00FF00", "score": 3000000000})",
         "Balls.json: element 1: \"score\" is out of range; skipped"},
        {R"({"type": "Green", "color": "#00FF00", "score": -3000000000})",
         "Balls.json: element 1: \"score\" is out of range; skipped"},
        {R"(42)", "Balls.json: element 1: not a JSON object; skipped"},
    };
    for (const Case& c : cases)
    {
        Engine::LogCapture capture;
        // The good neighbours keep both fallbacks out of play: with one ordinary and one special
        // ball present, nothing built-in is added, and the size check below sees only what was
        // parsed.
        const std::string text = std::string(R"([{"type": "Red", "color": "#FF0000"}, )") + c.record +
                                 R"(, {"type": "Special", "color": "#FFFFFF"}])";
        const auto set = BallConfigLoader::Parse(text, "Balls.json");
        // The record is streamed into the message because the cases share one loop and the line
        // number alone would not tell them apart.
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.line)) << c.record;
        ASSERT_EQ(set.ordinary.size(), 1u) << c.record;
        EXPECT_EQ(set.ordinary[0].BallData().Type(), BallType::Red);
    }
}

// One capture spans the three parses; that works because each fallback has its own message.
TEST(BallConfigLoader, FallsBackToTheBuiltInBallsWhenTheFileGivesNone)
{
    Engine::LogCapture capture;
    const auto broken = BallConfigLoader::Parse("{", "Balls.json");
    EXPECT_EQ(broken.ordinary.size(), 5u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Balls.json: not a JSON array of ball records; using the built-in balls"));

    // The JSON is valid here, but a set without ordinary balls is not usable, so the five built-in
    // ones step in.
    const auto onlySpecial =
        BallConfigLoader::Parse(R"([{"type": "Special", "color": "#FFFFFF"}])", "Balls.json");
    EXPECT_EQ(onlySpecial.ordinary.size(), 5u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Balls.json: no ordinary ball; using the built-in colours"));

    // A single ordinary ball is enough. The list is not topped up to five; only the special ball
    // is replaced.
    const auto noSpecial = BallConfigLoader::Parse(R"([{"type": "Red", "color": "#FF0000"}])", "Balls.json");
    EXPECT_EQ(noSpecial.ordinary.size(), 1u);
    EXPECT_EQ(noSpecial.special.BallData().Type(), BallType::Special);
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error, "Balls.json: no \"Special\" ball; using the built-in one"));
}

TEST(BallConfigLoader, TheShippedFileHasFiveColoursAndTheSpecialBall)
{
    Engine::LogCapture capture;
    const auto set = BallConfigLoader::Load(std::filesystem::path(LINKFALL_DATA_DIR) / "Balls.json");
    EXPECT_TRUE(capture.Lines().empty());
    ASSERT_EQ(set.ordinary.size(), 5u);
    // Ties the place in the file to the enum: element i must have the type whose value is i.
    // Reordering either the records or the enum fails here.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(set.ordinary[static_cast<std::size_t>(i)].BallData().Type(), static_cast<BallType>(i));
    }
    EXPECT_EQ(set.special.BallData().Type(), BallType::Special);
}

} // namespace
