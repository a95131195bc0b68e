/*
 * Feeds JSON text to the level list reader and checks the levels it builds and the error lines it
 * logs. The rule behind most cases is that a level's id is its index, so a faulty element must
 * still yield a level in its place, with a playable value put in where needed. Levels come back as
 * base pointers, and the tests cast them to the expected mode to read its fields. Text that is no
 * JSON array gives no levels at all. The later tests cover the shipped list and the star
 * thresholds.
 */
#include "levels/LevelListLoader.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "levels/ClassicLevelData.h"
#include "levels/ColorLevelData.h"
#include "levels/TimeLevelData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using Model::BallCounts;
using Model::BallType;
using Model::ClassicLevelData;
using Model::ColorLevelData;
using Model::LevelListLoader;
using Model::TimeLevelData;

// Looks at lines of level Error only, so the same words in a warning do not count. The match is on
// exact case, and with nothing captured the answer is false.
bool HasErrorContaining(const Engine::LogCapture& capture, const std::string& part)
{
    return std::any_of(capture.Lines().begin(), capture.Lines().end(),
                       [&](const Engine::LogLine& line) {
                           return line.level == Engine::LogLevel::Error &&
                                  line.text.find(part) != std::string::npos;
                       });
}

// The first element names no "type" and must come out as a classic level, like the second, which
// says so outright.
TEST(LevelListLoader, ReadsEachKindOfLevelInListOrder)
{
    Engine::LogCapture capture;
    const auto levels = LevelListLoader::Parse(R"([
        {"moves": 20, "target": 30, "isComplete": true},
        {"type": "classic", "moves": 5, "target": 8},
        {"type": "time", "time": 60, "target": 40},
        {"type": "color", "moves": 18, "targets": {"Red": 10, "Blue": 8}, "isComplete": true}
    ])",
                                               "list.json");
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_TRUE(capture.Lines().empty());

    const auto* first = dynamic_cast<const ClassicLevelData*>(levels[0].get());
    // The cast gives null for a level of another mode, so the test must stop here before the
    // pointer is used.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Moves(), 20);
    EXPECT_EQ(first->Target(), 30);
    EXPECT_TRUE(first->IsComplete());
    ASSERT_NE(dynamic_cast<const ClassicLevelData*>(levels[1].get()), nullptr);

    const auto* time = dynamic_cast<const TimeLevelData*>(levels[2].get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->Time(), 60);
    EXPECT_EQ(time->Target(), 40);
    EXPECT_FALSE(time->IsComplete());

    const auto* color = dynamic_cast<const ColorLevelData*>(levels[3].get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->Moves(), 18);
    EXPECT_EQ(color->Target(), (BallCounts{{BallType::Red, 10}, {BallType::Blue, 8}}));
    EXPECT_TRUE(color->IsComplete());
}

// An absent "moves" reads as 0 without a word, unlike a written 0, which is reported and read as
// 20. An absent "time" is reported as well, as the NoTime case below shows. Even the empty object
// {} gives a level, so three elements make three levels.
TEST(LevelListLoader, MissingKeysReadAsZeroOrFalseAndUnknownKeysAreIgnored)
{
    Engine::LogCapture capture;
    const auto levels =
        LevelListLoader::Parse(R"([{"target": 12, "stars": 3}, {"moves": 7}, {}])", "list.json");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(capture.Lines().empty());
    // A cast to a reference throws std::bad_cast for the wrong mode, which fails the test; no null
    // check is needed.
    const auto& noMoves = dynamic_cast<const ClassicLevelData&>(*levels[0]);
    EXPECT_EQ(noMoves.Moves(), 0);
    EXPECT_EQ(noMoves.Target(), 12);
    EXPECT_FALSE(noMoves.IsComplete());
    EXPECT_EQ(dynamic_cast<const ClassicLevelData&>(*levels[1]).Target(), 0);
}

// One row of the table of faults: a whole list text, how many levels it still gives, and the
// complaint expected.
struct BadList
{
    // Ends up in the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The text of the entire file, brackets included, and not a single element.
    const char* text;
    std::size_t levels; // what still loads
    const char* error;  // part of the one error line
};

class LevelListLoaderBadData : public ::testing::TestWithParam<BadList>
{
};

TEST_P(LevelListLoaderBadData, GivesOneErrorLineNamingTheFileTheElementAndTheProblem)
{
    const BadList& c = GetParam();
    Engine::LogCapture capture;
    const auto levels = LevelListLoader::Parse(c.text, "levels.json");
    EXPECT_EQ(levels.size(), c.levels);
    // One fault, one line: in TimeNotANumber, say, the fallback value must not bring a second
    // complaint about the time being too small.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(HasErrorContaining(capture, c.error)) << capture.Lines()[0].text;
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the line opens with the file name.
    EXPECT_EQ(capture.Lines()[0].text.rfind("levels.json", 0), 0u) << capture.Lines()[0].text;
}

// The number in each row is the count of elements, faulty ones included, except in the first three
// rows, where the text as a whole is unusable and gives 0. In OutOfRange, 3000000000 is a whole
// number but lies above 2147483647, the largest a signed 32-bit integer holds, so it gets a
// message of its own. The limits for time and moves are tried at 0 and below, since 1 is the least
// that is allowed.
INSTANTIATE_TEST_SUITE_P(
    Problems, LevelListLoaderBadData,
    ::testing::Values(
        BadList{"NotJson", R"([{"moves": 3,)", 0, "not valid JSON"},
        BadList{"EmptyText", "", 0, "not valid JSON"},
        BadList{"NotAnArray", R"({"moves": 3})", 0, "must be a JSON array"},
        // A faulty element still holds its place so later levels keep their ids.
        BadList{"WrongType", R"([{"moves": 1, "target": 2}, {"moves": "ten", "target": 5}])", 2,
                "element 1: \"moves\" must be an integer"},
        BadList{"Fraction", R"([{"moves": 2.5, "target": 5}])", 1, "element 0: \"moves\" must be an integer"},
        BadList{"OutOfRange", R"([{"moves": 3000000000, "target": 5}])", 1,
                "element 0: \"moves\" is out of range"},
        BadList{"FlagNotBoolean", R"([{"moves": 2, "isComplete": "yes"}])", 1,
                "element 0: \"isComplete\" must be true or false"},
        BadList{"UnknownColour", R"([{"type": "color", "moves": 5, "targets": {"Pink": 3, "Red": 2}}])", 1,
                "element 0: unknown colour \"Pink\" in \"targets\""},
        BadList{"TargetsNotAnObject", R"([{"type": "color", "moves": 5, "targets": [3]}])", 1,
                "element 0: \"targets\" must be an object"},
        BadList{"ColourCountNotANumber", R"([{"type": "color", "moves": 5, "targets": {"Red": "x"}}])", 1,
                "element 0: \"targets\": \"Red\" must be an integer"},
        BadList{"UnknownType", R"([{"type": "drop", "moves": 5, "target": 9}])", 1,
                "element 0: unknown type \"drop\""},
        BadList{"ElementNotAnObject", R"([{"moves": 5}, 7])", 2, "element 1: must be an object"},
        BadList{"SpecialColourTarget",
                R"([{"type": "color", "moves": 5, "targets": {"Special": 3, "Red": 2}}])", 1,
                "element 0: \"targets\": special balls cannot be collected; the target is left out"},
        BadList{"ZeroTime", R"([{"type": "time", "time": 0, "target": 9}])", 1,
                "element 0: \"time\" must be 1 second or more; read as 60"},
        BadList{"NegativeTime", R"([{"type": "time", "time": -30, "target": 9}])", 1,
                "element 0: \"time\" must be 1 second or more; read as 60"},
        BadList{"NoTime", R"([{"type": "time", "target": 9}])", 1, "element 0: no \"time\"; read as 60"},
        BadList{"TimeNotANumber", R"([{"type": "time", "time": "soon", "target": 9}])", 1,
                "element 0: \"time\" must be an integer"},
        BadList{"ZeroMoves", R"([{"moves": 4, "target": 9}, {"moves": 0, "target": 9}])", 2,
                "element 1: \"moves\" must be 1 or more; read as 20"},
        BadList{"NegativeMoves", R"([{"type": "classic", "moves": -3, "target": 9}])", 1,
                "element 0: \"moves\" must be 1 or more; read as 20"},
        BadList{"ColourChallengeWithoutMoves", R"([{"type": "color", "moves": 0, "targets": {"Red": 2}}])", 1,
                "element 0: \"moves\" must be 1 or more; read as 20"}),
    [](const ::testing::TestParamInfo<BadList>& info) { return std::string(info.param.name); });

TEST(LevelListLoader, AFaultyFieldReadsAsMissingAndTheRestOfTheElementLoads)
{
    Engine::LogCapture capture;
    const auto levels = LevelListLoader::Parse(
        R"([{"type": "color", "moves": 5, "targets": {"Pink": 3, "Red": 2}}])", "l.json");
    // Access through at() throws on an empty list, where plain indexing would be undefined.
    const auto& color = dynamic_cast<const ColorLevelData&>(*levels.at(0));
    EXPECT_EQ(color.Moves(), 5);
    // Only the unknown colour is dropped; its neighbour in the same "targets" object stays with
    // its count of 2.
    EXPECT_EQ(color.Target(), (BallCounts{{BallType::Red, 2}}));
}

TEST(LevelListLoader, AnUnplayableValueKeepsTheLevelInItsPlaceWithAPlayableOne)
{
    Engine::LogCapture capture;
    const auto levels = LevelListLoader::Parse(R"([
        {"type": "time", "time": 0, "target": 9},
        {"type": "time", "time": 2.5, "target": 9},
        {"type": "color", "moves": 5, "targets": {"Special": 3, "Red": 2}},
        {"type": "color", "moves": 5, "targets": {"Special": 3}},
        {"moves": 4, "target": 6},
        {"moves": 0, "target": 6},
        {"type": "color", "moves": -2, "targets": {"Red": 2}},
        {"moves": "many", "target": 6}
    ])",
                                               "l.json");
    // Eight elements go in and eight levels must come out. Dropping a faulty one would move every
    // later level down by one id.
    ASSERT_EQ(levels.size(), 8u) << "later levels keep their ids, so saved progress still fits";
    EXPECT_EQ(dynamic_cast<const TimeLevelData&>(*levels[0]).Time(), 60);
    EXPECT_EQ(dynamic_cast<const TimeLevelData&>(*levels[0]).Target(), 9);
    // 2.5 is no integer, so the field reads as missing, and a timed level without a time gets 60.
    EXPECT_EQ(dynamic_cast<const TimeLevelData&>(*levels[1]).Time(), 60);
    EXPECT_EQ(dynamic_cast<const ColorLevelData&>(*levels[2]).Target(), (BallCounts{{BallType::Red, 2}}));
    EXPECT_TRUE(dynamic_cast<const ColorLevelData&>(*levels[3]).Target().empty())
        << "no target left: won by the first move rather than never";
    EXPECT_EQ(dynamic_cast<const ClassicLevelData&>(*levels[4]).Moves(), 4);
    // No moves would show 0 at the start and still let one move decide the level.
    EXPECT_EQ(dynamic_cast<const ClassicLevelData&>(*levels[5]).Moves(), 20);
    EXPECT_EQ(dynamic_cast<const ClassicLevelData&>(*levels[5]).Target(), 6);
    EXPECT_EQ(dynamic_cast<const ColorLevelData&>(*levels[6]).Moves(), 20);
    // An unreadable "moves" ends at 20, whereas an absent one stays at 0, as the test of missing
    // keys above shows.
    EXPECT_EQ(dynamic_cast<const ClassicLevelData&>(*levels[7]).Moves(), 20);
    // One line for each element except index 4, the only sound one: 8 - 1 = 7.
    EXPECT_EQ(capture.Lines().size(), 7u);
}

TEST(LevelListLoader, TheShippedListLoadsCleanlyWithAllThreeModes)
{
    const auto path = std::filesystem::path(LINKFALL_DATA_DIR) / "LevelsData" / "LevelsData.json";
    const auto text = Engine::FileSystem::ReadText(path);
    ASSERT_TRUE(text.has_value());
    // Made only after the file is read, so it records what Parse has to say about the text.
    Engine::LogCapture capture;
    const auto levels = LevelListLoader::Parse(*text, path.string());
    EXPECT_TRUE(capture.Lines().empty());
    ASSERT_GE(levels.size(), 20u);
    // Takes a test on a raw level pointer and counts the levels that pass it, so each mode below
    // needs to supply only its cast.
    const auto countOf = [&](auto probe)
    {
        return std::count_if(levels.begin(), levels.end(),
                             [&](const auto& level) { return probe(level.get()); });
    };
    EXPECT_GT(countOf([](const Model::LevelData* l)
                      { return dynamic_cast<const ClassicLevelData*>(l) != nullptr; }),
              0);
    EXPECT_GT(
        countOf([](const Model::LevelData* l) { return dynamic_cast<const TimeLevelData*>(l) != nullptr; }),
        0);
    EXPECT_GT(
        countOf([](const Model::LevelData* l) { return dynamic_cast<const ColorLevelData*>(l) != nullptr; }),
        0);
    // The empty log above is not enough to prove this: a classic level with no "moves" or "target"
    // reads them as 0 without an error line. Here such a gap in the shipped list is caught.
    for (const auto& level : levels)
    {
        if (const auto* classic = dynamic_cast<const ClassicLevelData*>(level.get()))
        {
            EXPECT_GT(classic->Moves(), 0);
            EXPECT_GT(classic->Target(), 0);
        }
        if (const auto* color = dynamic_cast<const ColorLevelData*>(level.get()))
        {
            EXPECT_FALSE(color->Target().count(BallType::Special)) << "special balls cannot be chained";
        }
    }
}

} // namespace

// The thresholds are compared with what is left over at the win. They are read alike for the three
// modes, and leaving them out is no fault.
TEST(LevelListLoader, StarThresholdsAreReadOnEveryKindOfLevel)
{
    Engine::LogCapture capture;
    const auto levels = LevelListLoader::Parse(R"([
        {"moves": 20, "target": 30, "twoStars": 3, "threeStars": 6},
        {"type": "time", "time": 60, "target": 40, "twoStars": 8, "threeStars": 8},
        {"type": "color", "moves": 18, "targets": {"Red": 10}, "twoStars": 0, "threeStars": 4},
        {"moves": 20, "target": 30}
    ])",
                                               "list.json");
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_TRUE(capture.Lines().empty());
    // Stars() is optional and is read through the arrow below, so it must hold a value first.
    ASSERT_TRUE(levels[0]->Stars().has_value());
    EXPECT_EQ(levels[0]->Stars()->two, 3);
    EXPECT_EQ(levels[0]->Stars()->three, 6);
    // One, two or three stars by what the win left; a level without thresholds gives three, as before.
    const std::vector<std::pair<std::int32_t, std::int32_t>> firstLevel{{0, 1}, {2, 1}, {3, 2},
                                                                        {5, 2}, {6, 3}, {9, 3}};
    // With thresholds 3 and 6, having 2 left gives one star, 3 to 5 give two, and 6 or more give
    // three. The pairs sit on both sides of each threshold to show that reaching it exactly is
    // enough.
    for (const auto& [left, stars] : firstLevel)
    {
        EXPECT_EQ(levels[0]->StarsFor(left), stars) << left << " left";
    }
    EXPECT_EQ(levels[1]->StarsFor(7), 1);
    EXPECT_EQ(levels[1]->StarsFor(8), 3) << "equal thresholds leave no room for two";
    // A "twoStars" of 0 is met even with nothing left, so any win of this level earns at least
    // two.
    EXPECT_EQ(levels[2]->StarsFor(0), 2);
    EXPECT_FALSE(levels[3]->Stars().has_value());
    EXPECT_EQ(levels[3]->StarsFor(0), 3);
}

// The two thresholds stand or fall together: a fault in either removes both, while moves and
// target are kept.
TEST(LevelListLoader, BadStarThresholdsAreLeftOutAndTheLevelStaysAsItWas)
{
    struct Case
    {
        // Shown when a check fails, to tell which row of the loop it was.
        const char* name;
        const char* element;
        // A piece of the error line that is peculiar to this kind of fault.
        const char* problem;
    };
    const std::vector<Case> cases{
        {"only two", R"({"moves": 20, "target": 30, "twoStars": 3})", "go together"},
        {"only three", R"({"moves": 20, "target": 30, "threeStars": 3})", "go together"},
        {"two above three", R"({"moves": 20, "target": 30, "twoStars": 5, "threeStars": 3})", "at most"},
        {"negative", R"({"moves": 20, "target": 30, "twoStars": -1, "threeStars": 3})", "0 or more"},
        {"text", R"({"moves": 20, "target": 30, "twoStars": "3", "threeStars": 5})", "must be an integer"},
        {"fraction", R"({"moves": 20, "target": 30, "twoStars": 3, "threeStars": 5.5})",
         "must be an integer"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so that an error line from an earlier one cannot satisfy
        // the checks of the next.
        Engine::LogCapture capture;
        const auto levels = LevelListLoader::Parse(std::string("[") + c.element + "]", "list.json");
        ASSERT_EQ(levels.size(), 1u) << c.name;
        // In the "text" case the 5 for three stars is readable on its own, yet it must not be kept
        // without its partner.
        EXPECT_FALSE(levels[0]->Stars().has_value()) << c.name;
        // Three stars with nothing left is the result of a level without thresholds; had 3 and 5
        // been kept, it would be one.
        EXPECT_EQ(levels[0]->StarsFor(0), 3) << c.name;
        const auto* classic = dynamic_cast<const ClassicLevelData*>(levels[0].get());
        ASSERT_NE(classic, nullptr) << c.name;
        EXPECT_EQ(classic->Moves(), 20) << c.name;
        EXPECT_EQ(classic->Target(), 30) << c.name;
        // The place and the problem are looked for separately, and the number of lines is left
        // open.
        EXPECT_TRUE(HasErrorContaining(capture, "list.json: element 0")) << c.name;
        EXPECT_TRUE(HasErrorContaining(capture, c.problem)) << c.name;
    }
}
