// Broken files on the player's machine: the game keeps what it can, says what is wrong, and runs.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

// Both texts have to stand on the same line, so an "[error]" from one message and a file name from
// another do not add up to a match.
bool HasLineContaining(const Support::GameRun& run, const std::string& a, const std::string& b)
{
    return std::any_of(run.errorLines.begin(), run.errorLines.end(),
                       [&](const std::string& line)
                       { return line.find(a) != std::string::npos && line.find(b) != std::string::npos; });
}

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison in
// the test instead of stopping it here.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BadDataScenario, ABrokenSaveIsKeptAsideAndTheGameStartsWithANewRecord)
{
    Support::GameProcess game;
    // The text ends where the value of bombsCount should be, so it is not valid JSON, though the
    // level count of 3 before it is still readable.
    const std::string broken = R"({"completedLevelsCount":3,"bombsCount":)";
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the game starts.
    std::ofstream(game.saveDir() / "save.json") << broken;

    const Support::GameRun run = game.RunScript("state\nquit\n", {"--seed", "3"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    // Level 0 and not 3: nothing is salvaged from the readable half of the broken save.
    EXPECT_EQ(run.states[0]["level"], 0);
    EXPECT_EQ(run.states[0]["bombs"], 15);
    EXPECT_TRUE(HasLineContaining(run, "[error]", "save.json")) << run.err;
    EXPECT_EQ(ReadAll(game.saveDir() / "save.json.corrupt"), broken) << "the broken file is kept, unchanged";
    EXPECT_NE(ReadAll(game.saveDir() / "save.json").find(R"("completedLevelsCount":0)"), std::string::npos);
}

TEST(BadDataScenario, AMissingLevelListIsReportedAndTheGameStillRuns)
{
    Support::GameProcess game;
    const std::filesystem::path data = Support::CopyShippedData(game.workDir());
    // The copy loses its list; the shipped data stays whole for the other tests.
    std::filesystem::remove(data / "LevelsData" / "LevelsData.json");

    const Support::GameRun run = game.RunScript("wait 0.2\nchain 0 0 0 1\nwait 1\nstate\nquit\n",
                                                {"--seed", "3", "--data-dir", data.string()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_EQ(run.states[0]["levelsCount"], 0);
    EXPECT_TRUE(HasLineContaining(run, "[error]", "LevelsData")) << run.err;
}

} // namespace
