/*
 * Runs LevelManager on a list file that a test writes under the fixture's dataPath. The component
 * is added to a new object, Setup reads the list, and the levels, the problem text and the
 * captured log lines are then checked. The list has to be on disk before Setup is called. Level
 * configurations take another path: they go in through the constructor, so their lookups are
 * checked without Setup.
 */
#include "levels/LevelManager.h"
#include "engine/core/Log.h"
#include "levels/ClassicLevelData.h"
#include "levels/TimeLevelData.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace
{

using Managers::LevelManager;

class LevelManagerTest : public Support::RuntimeFixture
{
protected:
    // The folder is made first because ofstream does not create missing parents. The temporary
    // stream is closed at the end of its statement, so the whole text is on disk when the caller
    // goes on to Setup.
    void WriteList(const std::string& text)
    {
        std::filesystem::create_directories(dataPath / "LevelsData");
        std::ofstream(dataPath / "LevelsData" / "LevelsData.json") << text;
    }

    LevelManager& Make(std::vector<Model::LevelConfig> configs = {})
    {
        return MakeObject("Levels").AddComponent<LevelManager>(std::move(configs));
    }

    static Model::LevelConfig Config(int lvlId, bool isTutorial)
    {
        // A named empty optional: g++ -O3 with the sanitizers sees a temporary one as maybe uninitialised.
        const std::optional<Model::BallConfig> noBall;
        return Model::LevelConfig(lvlId, {}, true, isTutorial, true, noBall, {}, {});
    }
};

TEST_F(LevelManagerTest, AListOfNRecordsGivesIdsZeroToNMinusOne)
{
    // The second record asks for a time level by its type; the first names none and comes out
    // classic. The third lacks a target and still takes id 2, so later ids would not shift.
    WriteList(R"([{"moves": 10, "target": 20}, {"type": "time", "time": 30, "target": 15}, {"moves": 12}])");
    LevelManager& levels = Make();
    levels.Setup();
    ASSERT_EQ(levels.Levels().size(), 3u);
    EXPECT_TRUE(levels.Problem().empty());

    const auto* first = dynamic_cast<const Model::ClassicLevelData*>(levels.GetLevelById(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Moves(), 10);
    EXPECT_NE(dynamic_cast<const Model::TimeLevelData*>(levels.GetLevelById(1)), nullptr);
    EXPECT_NE(levels.GetLevelById(2), nullptr);
    EXPECT_EQ(levels.GetLevelById(3), nullptr);
    EXPECT_EQ(levels.GetLevelById(-1), nullptr);
}

TEST_F(LevelManagerTest, AMissingOrEmptyListMeansNoLevelsAndSaysWhy)
{
    for (const bool write : {false, true})
    {
        // The first pass runs with no file and the second with a file of zero bytes. The order
        // matters, as a file written in one pass would still be there in the next.
        if (write)
        {
            WriteList("");
        }
        // Made anew in each pass and before Setup, so the count of one line below belongs to this
        // pass alone.
        Engine::LogCapture capture;
        LevelManager& levels = Make();
        levels.Setup();
        EXPECT_TRUE(levels.Levels().empty());
        EXPECT_EQ(levels.GetLevelById(0), nullptr);
        EXPECT_FALSE(levels.Problem().empty());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("LevelsData.json"), std::string::npos)
            << capture.Lines()[0].text;
    }
}

TEST_F(LevelManagerTest, ABrokenListMeansNoLevels)
{
    // The text breaks off after a key, so it is not valid JSON.
    WriteList("[{\"moves\": ");
    LevelManager& levels = Make();
    levels.Setup();
    EXPECT_TRUE(levels.Levels().empty());
    EXPECT_FALSE(levels.Problem().empty());
}

TEST_F(LevelManagerTest, AConfigurationForNoLevelOfTheListIsReportedByItsFileAndId)
{
    WriteList(R"([{"moves": 10, "target": 20}, {"moves": 12, "target": 20}])");
    Engine::LogCapture capture;
    LevelManager& levels = Make({Config(0, false), Config(1, true), Config(2, true)});
    levels.Setup();
    EXPECT_EQ(levels.Levels().size(), 2u);
    ASSERT_EQ(capture.Lines().size(), 1u) << "ids 0 and 1 are levels of the list";
    const std::string& line = capture.Lines()[0].text;
    EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(line.find("LevelConfigs.json: \"lvlId\" 2 is no level of"), std::string::npos) << line;
    EXPECT_NE(line.find("ids go from 0 to 1"), std::string::npos) << line;
}

TEST_F(LevelManagerTest, ConfigurationsAndTutorialsAreLookedUpByPosition)
{
    // The ids 4 and 9 differ from the positions 0 and 1 on purpose: a lookup by LvlId would find
    // nothing at 0. Positions past the end or below zero give null or false.
    LevelManager& levels = Make({Config(4, false), Config(9, true)});
    EXPECT_EQ(levels.GetLvlConfigById(0)->LvlId(), 4);
    EXPECT_EQ(levels.GetLvlConfigById(1)->LvlId(), 9);
    EXPECT_EQ(levels.GetLvlConfigById(2), nullptr);
    EXPECT_FALSE(levels.IsTutorialAvailable(0));
    EXPECT_TRUE(levels.IsTutorialAvailable(1));
    EXPECT_FALSE(levels.IsTutorialAvailable(2));
    EXPECT_FALSE(levels.IsTutorialAvailable(-1));
}

} // namespace
