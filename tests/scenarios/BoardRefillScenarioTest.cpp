#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

/** a copy of the shipped data in the run's scratch folder, for a test to edit */
std::filesystem::path CopyOfData(const Support::GameProcess& game)
{
    const char* shipped = std::getenv("LINKFALL_DATA");
    const std::filesystem::path source = shipped != nullptr ? shipped : LINKFALL_DATA_DIR;
    const auto data = game.workDir() / "data";
    std::filesystem::copy(source, data, std::filesystem::copy_options::recursive);
    return data;
}

int Count(const nlohmann::json& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log)
    {
        if (line.is_string() && line.get<std::string>().find(text) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

/** every cell holds a ball, nothing falls, and every ball out of the pool is one of them */
void ExpectBoardAndPoolInStep(const nlohmann::json& state, const char* when)
{
    EXPECT_EQ(state["animating"], false) << when;
    ASSERT_TRUE(state["board"].is_array()) << when;
    int cells = 0;
    for (const auto& row : state["board"])
    {
        for (const auto& cell : row)
        {
            EXPECT_TRUE(cell.is_string()) << when;
            ++cells;
        }
    }
    EXPECT_EQ(cells, 42) << when;
    EXPECT_EQ(state["ballsInPlay"], cells) << when;
}

TEST(BoardRefillScenario, TwoSpecialBallsCollectedInOneFrameLeakNoBall)
{
    Support::GameProcess game;
    const auto data = CopyOfData(game);
    // Level 1 (the second) carries two special balls stacked in column 2.
    std::ofstream(data / "LevelConfigs.json") << R"([{"lvlId": 1, "isTutorial": false, "isRandom": false,
        "randomColor": false, "ball": "Special", "balls": [], "staticBalls": [[0, 2], [1, 2]],
        "tutorialBalls": []}])";
    std::ofstream(game.saveDir() / "save.json") << R"({"completedLevelsCount":1,"bombsCount":5})";

    // Columns 3 and 4 settle in the same frame, and both look at the bottom row.
    const Support::GameRun run = game.RunScript(R"(wait 0.1
state
chain 0 3 0 4
wait 2
state
click bomb
tap 0 2
wait 2
state
click replay
wait 2
state
quit
)",
                                                {"--seed", "7", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u) << run.out;

    const auto& start = run.states[0];
    ASSERT_EQ(start["level"], 1);
    EXPECT_EQ(start["board"][0][2], "Special");
    EXPECT_EQ(start["board"][1][2], "Special");
    ExpectBoardAndPoolInStep(start, "at the start");

    const auto& collected = run.states[1];
    EXPECT_EQ(Count(collected["log"], "Get Balls"), 1);
    for (const auto& row : collected["board"])
    {
        for (const auto& cell : row)
        {
            EXPECT_NE(cell, "Special");
        }
    }
    ExpectBoardAndPoolInStep(collected, "after both special balls left");
    ExpectBoardAndPoolInStep(run.states[2], "after the bomb");
    ExpectBoardAndPoolInStep(run.states[3], "after a replay");
}

TEST(BoardRefillScenario, ALevelWhoseLessonIsDoneAfterAConfiguredLevelPlaysPlain)
{
    Support::GameProcess game;
    const auto data = CopyOfData(game);
    // One colour: every neighbour is a chain. Level 0 has fixed balls, level 1 a lesson the save has done.
    std::ofstream(data / "Balls.json") << R"([
        {"name": "RedBall", "type": "Red", "sprite": "ball", "color": "#EF4B5C"},
        {"name": "SpecialBall", "type": "Special", "sprite": "ball_special", "color": "#FFFFFF"}])";
    std::ofstream(data / "LevelConfigs.json") << R"([
        {"lvlId": 0, "isTutorial": false, "randomColor": false, "ball": "Red", "staticBalls": [[2, 1]]},
        {"lvlId": 1, "isTutorial": true, "tutorialBalls": [{"ball": "Red", "localizationKey": "tutorial_chain",
         "usingBomb": false, "animationType": "Moving", "ballsPos": [[1, 1], [1, 2], [1, 3], [1, 4]]}]}])";
    std::ofstream(data / "LevelsData" / "LevelsData.json") << R"([
        {"moves": 1, "target": 2}, {"moves": 5, "target": 30}])";
    std::ofstream(game.saveDir() / "save.json")
        << R"({"completedLevelsCount":0,"bombsCount":5,"completedTutorials":[1]})";

    const Support::GameRun run = game.RunScript(R"(wait 0.1
chain 0 0 0 1
wait 4
state
chain 0 0 0 1
wait 1
state
quit
)",
                                                {"--seed", "3", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    ASSERT_EQ(run.states[0]["level"], 1);
    EXPECT_EQ(run.states[0]["collected"], 0);
    EXPECT_EQ(run.states[0]["moves"], 5);
    // The chain of two is taken, though the lesson would have asked for four.
    EXPECT_EQ(run.states[1]["collected"], 2);
    EXPECT_EQ(run.states[1]["moves"], 4);
    EXPECT_EQ(Count(run.states[1]["log"], "Get Balls"), 1);
}

} // namespace
