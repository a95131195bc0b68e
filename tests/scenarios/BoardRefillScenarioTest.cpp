#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

/** a copy of the shipped data in the run's scratch folder, for a test to edit */
std::filesystem::path CopyOfData(const Support::GameProcess& game)
{
    return Support::CopyShippedData(game.workDir());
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
    Support::WriteOneColourBalls(data);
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

TEST(BoardRefillScenario, ALongPlayWithSpecialBallsNeverHoldsMoreBallsThanCells)
{
    Support::GameProcess game;
    const auto data = CopyOfData(game);
    // One colour, so every drag is a chain; special balls stacked in three columns, one level that lasts.
    Support::WriteOneColourBalls(data);
    std::ofstream(data / "LevelConfigs.json") << R"([{"lvlId": 0, "isTutorial": false, "randomColor": false,
        "ball": "Special", "staticBalls": [[0, 1], [1, 1], [2, 1], [0, 2], [1, 2], [3, 3], [4, 3], [5, 3]]}])";
    std::ofstream(data / "LevelsData" / "LevelsData.json") << R"([{"moves": 500, "target": 5000}])";

    // Chains, loops and bombs across the columns with the special balls, some started while the last
    // move still falls (they are dropped then), and a replay in the middle of a refill.
    const std::vector<std::string> moves{"chain 0 3 0 4",
                                         "chain 0 0 1 0 2 0",
                                         "chain 0 2 0 3 1 3",
                                         "click bomb\ntap 0 1",
                                         "chain 1 1 1 2 2 2",
                                         "chain 0 4 0 5",
                                         "chain 2 2 2 3 3 3 3 2 2 2",
                                         "chain 0 1 0 2 0 3",
                                         "click bomb\ntap 3 3",
                                         "chain 5 0 5 1 5 2",
                                         "chain 0 0 0 1",
                                         "chain 1 3 1 4 0 4 0 3 1 3"};
    const std::vector<const char*> pauses{"0.05", "1", "1.5"};
    std::string script = "wait 0.1\n";
    int rests = 0;
    for (int round = 0; round < 2; ++round)
    {
        for (std::size_t i = 0; i < moves.size(); ++i)
        {
            script += moves[i] + "\nwait " + pauses[(i + static_cast<std::size_t>(round)) % pauses.size()] +
                      "\nstate\n";
        }
        script += round == 1 ? "chain 0 0 0 1\nwait 0.1\nclick replay\nwait 0.2\nstate\n" : "";
        script += "wait 3\nstate\n";
        ++rests;
    }
    script += "quit\n";

    const Support::GameRun run = game.RunScript(script, {"--seed", "5", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.states.size(), moves.size() * 2) << run.out;
    int atRest = 0;
    int chains = 0;
    for (std::size_t i = 0; i < run.states.size(); ++i)
    {
        const auto& state = run.states[i];
        chains += Count(state["log"], "Get Balls");
        ASSERT_TRUE(state["ballsInPlay"].is_number()) << i;
        // Balls leave the board before new ones are taken, so a falling board holds fewer.
        EXPECT_LE(state["ballsInPlay"].get<int>(), 42) << "state " << i;
        if (state["animating"] == false)
        {
            ExpectBoardAndPoolInStep(state, "at rest");
            ++atRest;
        }
    }
    EXPECT_GE(atRest, rests);
    // Most moves are played, not dropped.
    EXPECT_GE(chains, 10);
    EXPECT_EQ(run.states.back()["level"], 0);
}

} // namespace
