/*
 * Feeds JSON text to the level configuration reader and checks both what it returns and what it
 * logs. Most cases parse short inline text against the default ball kinds and a board of 7 rows
 * and 6 columns, with a log capture alive around the call so that error lines can be counted and
 * read. A table of faulty elements shows that one bad configuration costs one error line and
 * leaves its neighbours loaded. The last two tests read the shipped data instead, first the
 * configurations alone and then together with the level list, joined by level id.
 */
#include "levels/LevelConfigLoader.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "levels/ColorLevelData.h"
#include "levels/LevelListLoader.h"
#include "levels/TimeLevelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{

using Model::BallType;
using Model::GridPosition;
using Model::LevelConfigLoader;
using Model::Tutorial;

// The kinds come from the defaults and not from Balls.json, so the cases written out here do not
// shift when the shipped data is edited.
Model::BallConfigSet Kinds()
{
    return Model::BallConfigLoader::Defaults();
}

/** the shipped board: 7 rows, 6 columns */
constexpr LevelConfigLoader::Grid kBoard{7, 6};

// Reduces configurations to their types, keeping order and repeats, so that a whole list can be
// compared in one expectation.
std::vector<BallType> TypesOf(const std::vector<Model::BallConfig>& configs)
{
    std::vector<BallType> types;
    types.reserve(configs.size());
    for (const auto& config : configs)
    {
        types.push_back(config.BallData().Type());
    }
    return types;
}

TEST(LevelConfigLoader, ReadsEveryFieldWithKindsAndAnimationsByName)
{
    // The capture has to exist before Parse runs, or the lines logged during the call would be
    // missed.
    Engine::LogCapture capture;
    const auto configs = LevelConfigLoader::Parse(R"([{
        "lvlId": 3, "isTutorial": true, "isRandom": false, "randomColor": false, "ball": "Special",
        "balls": ["Red", "Purple"], "staticBalls": [[2, 1], [4, 5]], "comment": "ignored",
        "tutorialBalls": [
            {"ball": "Blue", "randomColor": true, "balls": ["Green", "Yellow"],
             "localizationKey": "tutorial_chain",
             "usingBomb": false, "animationType": "MovingAndBlinking", "ballsPos": [[0, 0], [0, 1]]},
            {"usingBomb": true, "animationType": "Blinking"}
        ]}])",
                                                  "configs.json", Kinds(), kBoard);
    // The element holds a "comment" key that the reader has no use for; it must be passed over
    // without a line in the log.
    EXPECT_TRUE(capture.Lines().empty());
    ASSERT_EQ(configs.size(), 1u);
    const Model::LevelConfig& config = configs[0];
    EXPECT_EQ(config.LvlId(), 3);
    EXPECT_TRUE(config.IsTutorial());
    EXPECT_FALSE(config.IsRandom());
    EXPECT_FALSE(config.RandomColor());
    ASSERT_TRUE(config.Ball().has_value());
    EXPECT_EQ(config.Ball()->BallData().Type(), BallType::Special);
    EXPECT_EQ(TypesOf(config.Balls()), (std::vector<BallType>{BallType::Red, BallType::Purple}));
    // A position is [row, column], with the row in x and the column in y: [4, 5] is row 4, column
    // 5.
    EXPECT_EQ(config.StaticBalls(), (std::vector<GridPosition>{{2, 1}, {4, 5}}));

    // Stops the test here on a wrong count, since the lines below index both steps.
    ASSERT_EQ(config.TutorialBalls().size(), 2u);
    const Tutorial& chain = config.TutorialBalls()[0];
    EXPECT_EQ(chain.Ball().BallData().Type(), BallType::Blue);
    EXPECT_TRUE(chain.RandomColor());
    EXPECT_EQ(TypesOf(chain.Balls()), (std::vector<BallType>{BallType::Green, BallType::Yellow}));
    EXPECT_EQ(chain.LocalizationKey(), "tutorial_chain");
    EXPECT_FALSE(chain.UsingBomb());
    EXPECT_EQ(chain.Animation(), Tutorial::AnimationType::MovingAndBlinking);
    EXPECT_EQ(chain.BallsPos(), (std::vector<GridPosition>{{0, 0}, {0, 1}}));

    // This step names no "ball" and is still accepted: a kind is needed only where a step lists
    // cells to fill, as the StepWithNoKind case below shows.
    const Tutorial& bomb = config.TutorialBalls()[1];
    EXPECT_TRUE(bomb.UsingBomb());
    EXPECT_TRUE(bomb.BallsPos().empty()) << "a bomb step without cells means pressing the bomb button";
    EXPECT_TRUE(bomb.LocalizationKey().empty());
}

TEST(LevelConfigLoader, MissingKeysKeepTheRecordDefaults)
{
    // Only the id is given. Both random flags then read as true, so a configuration that wants one
    // set kind for its fixed balls has to write "randomColor": false itself. No kind at all is no
    // fault here, because there are no fixed balls that would need one.
    const auto configs = LevelConfigLoader::Parse(R"([{"lvlId": 5}])", "configs.json", Kinds(), kBoard);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_TRUE(configs[0].IsRandom());
    EXPECT_TRUE(configs[0].RandomColor());
    EXPECT_FALSE(configs[0].IsTutorial());
    EXPECT_FALSE(configs[0].Ball().has_value());
    EXPECT_TRUE(configs[0].StaticBalls().empty());
    EXPECT_TRUE(configs[0].TutorialBalls().empty());
}

// One row of the table of faults: a configuration that must be refused and the words that must say
// why.
struct BadConfig
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    // The JSON of one list element, put in as it stands; it need not be an object, as the
    // NotAnObject case shows.
    const char* element;
    // Begins with the colon that follows the element number, so that the match ties the problem to
    // that very element.
    const char* error;
};

// Adds nothing to the base class but a name of its own, to which the table below is bound.
class LevelConfigLoaderBadData : public ::testing::TestWithParam<BadConfig>
{
};

TEST_P(LevelConfigLoaderBadData, LeavesTheFaultyConfigurationOutWithOneErrorLine)
{
    // The faulty element goes in second place, behind a sound one. That makes it element 1 in the
    // messages, and it proves that a fault does not take down the configuration before it. The
    // sound one holds level id 1, which the IdGivenTwice case relies on, so its id cannot be
    // changed alone.
    const BadConfig& c = GetParam();
    Engine::LogCapture capture;
    const std::string text =
        std::string(R"([{"lvlId": 1, "randomColor": false, "ball": "Red", "staticBalls": [[0, 0]]}, )") +
        c.element + "]";
    const auto configs = LevelConfigLoader::Parse(text, "configs.json", Kinds(), kBoard);
    ASSERT_EQ(configs.size(), 1u) << "the good configuration still loads";
    EXPECT_EQ(configs[0].LvlId(), 1);
    // Exactly one line: a fault that has further effects, such as an unknown colour that leaves
    // fixed balls without a kind, must not be reported a second time.
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string& line = capture.Lines()[0].text;
    EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
    // For UnknownColour the text sought is: configs.json: element 1: unknown colour "Pink" in
    // "ball". It may stand anywhere in the line, so words before or after it do not fail the test.
    EXPECT_NE(line.find(std::string("configs.json: element 1") + c.error), std::string::npos) << line;
}

// The positions sit right at the edges. Rows run from 0 to 6 and columns from 0 to 5, so [7, 0]
// and [0, 6] are the first cells outside, and [-1, 0] tries the lower end. In the chain with a
// gap, [0, 1] to [1, 2] changes row and column at once, which does not count as next to each
// other. A bomb step is held to the board like a chain step, though it may have fewer than two
// cells. The closing lambda names each run after its row.
INSTANTIATE_TEST_SUITE_P(
    Problems, LevelConfigLoaderBadData,
    ::testing::Values(
        BadConfig{"UnknownColour", R"({"lvlId": 2, "ball": "Pink"})",
                  ": unknown colour \"Pink\" in \"ball\""},
        BadConfig{"UnknownColourInList", R"({"lvlId": 2, "balls": ["Red", "Teal"]})",
                  ": unknown colour \"Teal\" in \"balls\""},
        BadConfig{"IdNotANumber", R"({"lvlId": "two"})", ": \"lvlId\" must be an integer"},
        BadConfig{"NegativeId", R"({"lvlId": -1})", ": \"lvlId\" -1 is no level id (they count from 0)"},
        // The good configuration holds level 1 already; the first one stays, as the game looks it up.
        BadConfig{"IdGivenTwice",
                  R"({"lvlId": 1, "isTutorial": true, "tutorialBalls": [{"usingBomb": true}]})",
                  ": \"lvlId\" 1 is given by element 0 already; the configuration is left out"},
        // A kind named wrongly is one fault: not also reported as missing for the balls that use it.
        BadConfig{"UnknownColourOfTheFixedBalls",
                  R"({"lvlId": 2, "randomColor": false, "ball": "Pink", "staticBalls": [[1, 1]]})",
                  ": unknown colour \"Pink\" in \"ball\""},
        BadConfig{"UnknownColoursToDrawTheFixedBallsFrom",
                  R"({"lvlId": 2, "balls": ["Teal"], "staticBalls": [[1, 1]]})",
                  ": unknown colour \"Teal\" in \"balls\""},
        BadConfig{"KindsToDrawFromNotAList", R"({"lvlId": 2, "balls": "Red", "staticBalls": [[1, 1]]})",
                  ": \"balls\" must be a list"},
        BadConfig{"UnknownColourOfAStep",
                  R"({"lvlId": 2, "tutorialBalls": [{"ball": "Pink", "ballsPos": [[0, 0], [0, 1]]}]})",
                  ": tutorialBalls[0]: unknown colour \"Pink\" in \"ball\""},
        BadConfig{
            "UnknownColourToDrawAStepFrom",
            R"({"lvlId": 2, "tutorialBalls": [{"randomColor": true, "balls": ["Teal"], "ballsPos": [[0, 0], [0, 1]]}]})",
            ": tutorialBalls[0]: unknown colour \"Teal\" in \"balls\""},
        BadConfig{"PositionNotAPair", R"({"lvlId": 2, "staticBalls": [[1, 2, 3]]})",
                  ": \"staticBalls\"[0] must be [row, column]"},
        BadConfig{"StepsNotAList", R"({"lvlId": 2, "tutorialBalls": {}})",
                  ": \"tutorialBalls\" must be a list"},
        BadConfig{"BadAnimation",
                  R"({"lvlId": 2, "tutorialBalls": [{"usingBomb": true, "animationType": "Spin"}]})",
                  ": tutorialBalls[0]: unknown animation type \"Spin\""},
        BadConfig{"StepNotAnObject", R"({"lvlId": 2, "tutorialBalls": [3]})",
                  ": tutorialBalls[0]: must be an object"},
        BadConfig{"NotAnObject", R"("level")", ": must be an object"},
        // Data that reads well but would leave a lesson that cannot be done, or nothing to show.
        BadConfig{"FixedBallOffTheBoard", R"({"lvlId": 2, "balls": ["Red"], "staticBalls": [[7, 0]]})",
                  ": \"staticBalls\"[0] [7, 0] is off the 7-row, 6-column board"},
        BadConfig{"FixedBallsWithNoKindToDraw", R"({"lvlId": 2, "staticBalls": [[1, 1]]})",
                  ": \"randomColor\" with no \"balls\": the fixed balls have no kind"},
        BadConfig{"FixedBallsWithNoKind", R"({"lvlId": 2, "randomColor": false, "staticBalls": [[1, 1]]})",
                  ": no \"ball\": the fixed balls have no kind"},
        BadConfig{"LessonWithoutSteps", R"({"lvlId": 2, "isTutorial": true, "tutorialBalls": []})",
                  ": \"isTutorial\" with no \"tutorialBalls\""},
        BadConfig{"LessonWithoutStepsKey", R"({"lvlId": 2, "isTutorial": true})",
                  ": \"isTutorial\" with no \"tutorialBalls\""},
        BadConfig{"StepWithNoKindToDraw",
                  R"({"lvlId": 2, "tutorialBalls": [{"randomColor": true, "ballsPos": [[0, 0], [0, 1]]}]})",
                  ": tutorialBalls[0]: \"randomColor\" with no \"balls\": the step's balls have no kind"},
        BadConfig{"StepWithNoKind", R"({"lvlId": 2, "tutorialBalls": [{"ballsPos": [[0, 0], [0, 1]]}]})",
                  ": tutorialBalls[0]: no \"ball\": the step's balls have no kind"},
        BadConfig{"StepCellOffTheBoard",
                  R"({"lvlId": 2, "tutorialBalls": [{"ball": "Red", "ballsPos": [[0, 5], [0, 6]]}]})",
                  ": tutorialBalls[0]: \"ballsPos\"[1] [0, 6] is off the 7-row, 6-column board"},
        BadConfig{
            "BombCellOffTheBoard",
            R"({"lvlId": 2, "tutorialBalls": [{"ball": "Red", "usingBomb": true, "ballsPos": [[-1, 0]]}]})",
            ": tutorialBalls[0]: \"ballsPos\"[0] [-1, 0] is off the 7-row, 6-column board"},
        BadConfig{"ChainStepOfOneCell",
                  R"({"lvlId": 2, "tutorialBalls": [{"ball": "Red", "ballsPos": [[0, 0]]}]})",
                  ": tutorialBalls[0]: a chain step needs two or more cells in \"ballsPos\""},
        BadConfig{"ChainStepWithAGap",
                  R"({"lvlId": 2, "tutorialBalls": [{"ball": "Red", "ballsPos": [[0, 0], [0, 1], [1, 2]]}]})",
                  ": tutorialBalls[0]: \"ballsPos\"[2] [1, 2] is not next to the cell before it"},
        BadConfig{"ChainStepOfSpecialBalls",
                  R"({"lvlId": 2, "tutorialBalls": [{"ball": "Special", "ballsPos": [[0, 0], [0, 1]]}]})",
                  ": tutorialBalls[0]: a chain step of special balls, which cannot be chained"}),
    [](const ::testing::TestParamInfo<BadConfig>& info) { return std::string(info.param.name); });

// An id counts as taken only once its configuration is accepted. The first element is refused for
// [9, 9], so the second may use id 4; if the id were noted before the checks, both would be lost
// and a second error line would appear.
TEST(LevelConfigLoader, AnIdLeftByAFaultyConfigurationIsFreeForTheNextOne)
{
    Engine::LogCapture capture;
    const auto configs = LevelConfigLoader::Parse(
        R"([{"lvlId": 4, "balls": ["Red"], "staticBalls": [[9, 9]]}, {"lvlId": 4, "balls": ["Red"], "staticBalls": [[1, 1]]}])",
        "configs.json", Kinds(), kBoard);
    ASSERT_EQ(configs.size(), 1u);
    // Both elements carry the same id, so it is the cell [1, 1] that tells which of them was kept.
    EXPECT_EQ(configs[0].StaticBalls(), (std::vector<GridPosition>{{1, 1}}));
    EXPECT_EQ(capture.Lines().size(), 1u) << "only the cell off the board";
}

TEST(LevelConfigLoader, ABrokenOrMissingFileGivesNoConfigurations)
{
    // One capture spans three calls, each of which must add one line: text that breaks off, an
    // object where the list should be, and a path with no file. The lines keep the order of the
    // calls, so index 0 belongs to the first and index 2 to the Load.
    Engine::LogCapture capture;
    EXPECT_TRUE(LevelConfigLoader::Parse("[{", "configs.json", Kinds(), kBoard).empty());
    EXPECT_TRUE(LevelConfigLoader::Parse(R"({"lvlId": 1})", "configs.json", Kinds(), kBoard).empty());
    EXPECT_TRUE(LevelConfigLoader::Load("/nonexistent/LevelConfigs.json", Kinds(), kBoard).empty());
    // Must stop the test on a wrong count, as the lines below read up to index 2.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_NE(capture.Lines()[0].text.find("configs.json: not valid JSON"), std::string::npos);
    EXPECT_NE(capture.Lines()[2].text.find("/nonexistent/LevelConfigs.json"), std::string::npos);
}

TEST(LevelConfigLoader, TheShippedConfigurationsLoadCleanlyOnTheBoard)
{
    const std::filesystem::path data(LINKFALL_DATA_DIR);
    const Model::BallConfigSet kinds = Model::BallConfigLoader::Load(data / "Balls.json");
    // Made after the ball kinds are loaded, so the empty log expected below speaks for
    // LevelConfigs.json alone.
    Engine::LogCapture capture;
    const auto configs = LevelConfigLoader::Load(data / "LevelConfigs.json", kinds, kBoard);
    EXPECT_TRUE(capture.Lines().empty());
    // With an empty list the loop at the end would check nothing and still pass.
    ASSERT_FALSE(configs.empty());

    // Level 0 is where the lesson is expected; it is looked up by id, so its place in the file
    // does not matter.
    const auto tutorial =
        std::find_if(configs.begin(), configs.end(), [](const auto& c) { return c.LvlId() == 0; });
    // The iterator is dereferenced right after, so the test has to end here if nothing was found.
    ASSERT_NE(tutorial, configs.end());
    EXPECT_TRUE(tutorial->IsTutorial());
    const auto& steps = tutorial->TutorialBalls();
    // The lesson must hold both sorts of step: at least one chain step here, and at least one bomb
    // step in the next check.
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const Tutorial& s) { return !s.UsingBomb(); }));
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const Tutorial& s) { return s.UsingBomb(); }));
    EXPECT_TRUE(
        std::any_of(configs.begin(), configs.end(), [](const auto& c) { return !c.StaticBalls().empty(); }));

    // Every cell lies on the 7-row, 6-column board; a bomb step without cells is followed by another step.
    for (const auto& config : configs)
    {
        // A copy, not a reference, because the cells of the steps are appended to it and checked
        // in the same loop as the fixed balls.
        auto cells = config.StaticBalls();
        for (std::size_t i = 0; i < config.TutorialBalls().size(); ++i)
        {
            const Tutorial& step = config.TutorialBalls()[i];
            cells.insert(cells.end(), step.BallsPos().begin(), step.BallsPos().end());
            if (step.UsingBomb() && step.BallsPos().empty())
            {
                // The step may not be the last. With three steps, index 1 passes as 2 < 3, while
                // index 2 fails as 3 < 3.
                EXPECT_LT(i + 1, config.TutorialBalls().size());
            }
        }
        for (const GridPosition& cell : cells)
        {
            // The limits are written as plain numbers and do not follow kBoard; a change of the
            // board's size has to be made here too.
            EXPECT_TRUE(cell.x >= 0 && cell.x < 7 && cell.y >= 0 && cell.y < 6) << cell.x << "," << cell.y;
        }
    }
}

} // namespace

// Sorts levels by mode and configurations by their fixed balls into three equal stretches of the
// list, then asks that no stretch lacks any sort. The two files meet through the level id, which
// is the level's index in the list, so moving a level in the list can break this test without any
// change to the configurations.
TEST(LevelConfigLoader, TheShippedLevelsMixTheirModesAndSpecialBoardsThroughTheList)
{
    const std::filesystem::path data(LINKFALL_DATA_DIR);
    const auto list = Engine::FileSystem::ReadText(data / "LevelsData" / "LevelsData.json");
    ASSERT_TRUE(list.has_value());
    const auto levels = Model::LevelListLoader::Parse(*list, "LevelsData.json");
    const auto configs = LevelConfigLoader::Load(data / "LevelConfigs.json",
                                                 Model::BallConfigLoader::Load(data / "Balls.json"), kBoard);
    // Gives each third at least 20 levels, and keeps the division in thirdOf below from dividing
    // by zero.
    ASSERT_GE(levels.size(), 60u);

    // Each third of the list holds every mode, fixed balls and special balls; the lesson comes first.
    struct Third
    {
        // The first three counters count levels; the last two count configurations.
        int classic = 0;
        int timed = 0;
        int colour = 0;
        // Configurations whose fixed balls are of an ordinary kind or are drawn from a list.
        int fixed = 0;
        // Configurations whose fixed balls are set to the special kind.
        int special = 0;
    };
    std::array<Third, 3> thirds{};
    // With 60 levels, id 19 gives 57 / 60 = 0, id 20 gives 60 / 60 = 1 and id 59 gives 177 / 60 =
    // 2. The upper limit of 2 keeps the index inside the array even for an id past the end of the
    // list.
    const auto thirdOf = [&](std::size_t id) { return std::min<std::size_t>(2, id * 3 / levels.size()); };
    int timed = 0;
    int colour = 0;
    for (std::size_t id = 0; id < levels.size(); ++id)
    {
        Third& third = thirds[thirdOf(id)];
        // The list holds base pointers, so the mode is told by which cast succeeds; a level that
        // is neither timed nor colour is counted as classic.
        if (dynamic_cast<const Model::TimeLevelData*>(levels[id].get()) != nullptr)
        {
            ++third.timed;
            ++timed;
        }
        else if (dynamic_cast<const Model::ColorLevelData*>(levels[id].get()) != nullptr)
        {
            ++third.colour;
            ++colour;
        }
        else
        {
            ++third.classic;
        }
    }
    // A floor for the whole list; the checks per third would already be content with three of
    // each.
    EXPECT_GE(timed, 12);
    EXPECT_GE(colour, 12);
    int lessonLevel = -1;
    for (const auto& config : configs)
    {
        // Comes before the cast in the next check, where a negative id would turn into a huge
        // unsigned number. Together the two make the id a valid index for the counting below.
        ASSERT_GE(config.LvlId(), 0);
        ASSERT_LT(static_cast<std::size_t>(config.LvlId()), levels.size()) << "a configuration of no level";
        // Keeps the lowest id among the lessons. The starting -1 means none was found yet, so data
        // without a lesson fails the comparison with 0 after the loop.
        if (config.IsTutorial() && (lessonLevel < 0 || config.LvlId() < lessonLevel))
        {
            lessonLevel = config.LvlId();
        }
        // A configuration without fixed balls, such as a plain lesson, counts for neither of the
        // two sorts.
        if (config.StaticBalls().empty())
        {
            continue;
        }
        // "ball" decides the kind only when "randomColor" is off; otherwise the kind is drawn from
        // "balls". Ball() is optional and is tested before it is read.
        const bool special =
            !config.RandomColor() && config.Ball() && config.Ball()->BallData().Type() == BallType::Special;
        // The condition picks one of two counters and the increment acts on that counter itself,
        // so a configuration adds to exactly one of them.
        ++(special ? thirds[thirdOf(static_cast<std::size_t>(config.LvlId()))].special
                   : thirds[thirdOf(static_cast<std::size_t>(config.LvlId()))].fixed);
    }
    EXPECT_EQ(lessonLevel, 0);
    for (std::size_t i = 0; i < thirds.size(); ++i)
    {
        // The index in the message tells which stretch of the list has to be filled up: 0 is the
        // start, 2 the end.
        EXPECT_GT(thirds[i].classic, 0) << "third " << i;
        EXPECT_GT(thirds[i].timed, 0) << "third " << i;
        EXPECT_GT(thirds[i].colour, 0) << "third " << i;
        EXPECT_GT(thirds[i].fixed, 0) << "third " << i;
        EXPECT_GT(thirds[i].special, 0) << "third " << i;
    }
}
