// Edited level data that reads as JSON but cannot be played: the game says what is wrong and stays playable.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// All three parts must stand in the same line. A file name in one error and the problem in another
// do not count as a match.
bool HasErrorLine(const Support::GameRun& run, const std::string& file, const std::string& problem)
{
    return std::any_of(run.errorLines.begin(), run.errorLines.end(),
                       [&](const std::string& line)
                       {
                           return line.find("[error]") != std::string::npos &&
                                  line.find(file) != std::string::npos &&
                                  line.find(problem) != std::string::npos;
                       });
}

TEST(LevelDataScenario, ATimeChallengeWithNoTimeAndALessonWithNoStepsStillPlay)
{
    Support::GameProcess game;
    const std::filesystem::path data = Support::CopyShippedData(game.workDir());
    // Both levels parse as JSON but break a rule: the first gives no time, the second asks for
    // special balls. The lesson below is marked as one but has no steps.
    std::ofstream(data / "LevelsData" / "LevelsData.json") << R"([
        {"type": "time", "time": 0, "target": 40},
        {"type": "color", "moves": 9, "targets": {"Special": 4, "Red": 3}}
    ])";
    std::ofstream(data / "LevelConfigs.json") << R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": []}])";

    const Support::GameRun run =
        game.RunScript("wait 2\nstate\nquit\n", {"--seed", "3", "--data-dir", data.string()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Guards the index below, since reading the first element of an empty vector is undefined.
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    const auto& state = run.states[0];
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["levelsCount"], 2) << "the faulty levels keep their places";
    EXPECT_EQ(state["inLevelEnd"], false) << "no instant loss";
    EXPECT_EQ(state["popups"], nlohmann::json::array());
    // After a wait of two seconds, 58 left fits a clock that began at 60 and not at the 0 in the
    // file. The tolerance leaves room for frame timing.
    EXPECT_NEAR(state["timeLeft"].get<double>(), 58.0, 0.05);
    EXPECT_EQ(state["tutorialIndex"], 0);
    // The element number in the message is the position in the file's array, counted from 0, so
    // each fault is tied to its own entry.
    EXPECT_TRUE(HasErrorLine(run, "LevelsData.json: element 0", "\"time\" must be 1 second or more"))
        << run.err;
    EXPECT_TRUE(HasErrorLine(run, "LevelsData.json: element 1", "special balls cannot be collected"))
        << run.err;
    EXPECT_TRUE(HasErrorLine(run, "LevelConfigs.json: element 0", "\"isTutorial\" with no \"tutorialBalls\""))
        << run.err;
}

} // namespace
