/*
 * Plays the lessons through scripts and checks how steps advance, when a lesson counts as complete
 * and what the save file then records. The fixture copies the shipped data, and a test can replace
 * balls, lessons and levels before it starts the game. Most tests send a whole script at once and
 * read the collected snapshots afterwards; the first one talks to a live session, because its
 * second move depends on the board left by its first. Completed lessons are read from the save
 * after the game has ended.
 */
#include "support/GameProcess.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

/** The shipped data in a folder of the test's own, where a test may give every ball one colour (so any
 *  two neighbours make a chain) and write its own lessons and levels. */
class LessonScenario : public ::testing::Test
{
protected:
    // Each test edits its own copy, so a lesson or level written by one cannot leak into another.
    void SetUp() override { data = Support::CopyShippedData(game.workDir()); }

    /** one ball colour, these lessons and these levels */
    void WriteData(const std::string& lessons, const std::string& levels)
    {
        Support::WriteOneColourBalls(data);
        std::ofstream(data / "LevelConfigs.json") << lessons;
        std::ofstream(data / "LevelsData" / "LevelsData.json") << levels;
    }

    // The stream closes at the end of the statement, so the text is on disk before the game
    // starts. Call it before the run, or the game will not see it at startup.
    void WriteSave(const std::string& text) { std::ofstream(game.saveDir() / "save.json") << text; }

    // The exit code is checked with EXPECT, so a failed run still returns and the caller's own
    // checks add their details. Callers must assert the number of states before indexing them.
    Support::GameRun Play(const std::string& script)
    {
        Support::GameRun run = game.RunScript(script, {"--seed", "7", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }

    /** the level ids the save file records as having their lesson done */
    nlohmann::json CompletedLessons()
    {
        std::ifstream in(game.saveDir() / "save.json");
        std::stringstream text;
        text << in.rdbuf();
        // Parsing with exceptions off turns a missing, empty or broken save into a discarded
        // value. That is not an object, so the result is an empty array, the same as for a save
        // without the list.
        const auto save = nlohmann::json::parse(text.str(), nullptr, false);
        return save.is_object() && save.contains("completedTutorials") ? save["completedTutorials"]
                                                                       : nlohmann::json::array();
    }

    // Matches a part of a log line, so a prefix before the text does no harm. Entries that are not
    // strings are skipped, since get would throw on them.
    static bool Logged(const nlohmann::json& state, const std::string& line)
    {
        for (const auto& logged : state["log"])
        {
            if (logged.is_string() && logged.get<std::string>().find(line) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

/** two neighbouring balls of one ordinary colour on the state's board, as "R C R C" */
std::optional<std::string> APair(const nlohmann::json& board)
{
    // Gives an empty string for a special ball or a cell that holds no text, so that neither can
    // be taken for half of a pair.
    const auto colour = [&board](std::size_t row, std::size_t column) -> std::string
    {
        const auto& cell = board[row][column];
        return cell.is_string() && cell != "Special" ? cell.get<std::string>() : std::string();
    };
    for (std::size_t row = 0; row < board.size(); ++row)
    {
        for (std::size_t column = 0; column < board[row].size(); ++column)
        {
            const std::string here = colour(row, column);
            if (here.empty())
            {
                continue;
            }
            // Builds the arguments of a chain command from the current cell and its neighbour: row
            // 2, column 1 with its right neighbour gives "2 1 2 2".
            const auto cell = [&](std::size_t r, std::size_t c)
            {
                return std::to_string(row) + " " + std::to_string(column) + " " + std::to_string(r) + " " +
                       std::to_string(c);
            };
            // Looking only at the next column and the next row is enough, because the pair with a
            // previous neighbour was tested when the scan stood on that neighbour. The size checks
            // come first and keep the lookup inside the board.
            if (column + 1 < board[row].size() && colour(row, column + 1) == here)
            {
                return cell(row, column + 1);
            }
            if (row + 1 < board.size() && colour(row + 1, column) == here)
            {
                return cell(row + 1, column);
            }
        }
    }
    return std::nullopt;
}

// Sends one request and reads one line, so requests and answers stay in step. If the output has
// ended the result is null, and if the line is not JSON it is a discarded value; both fail the
// callers' is_object check.
nlohmann::json AskState(Support::GameSession& session)
{
    session.Send("state");
    const auto line = session.ReadLine();
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

// Needs a live session: after the first chain the board has changed, and the next pair can only be
// chosen from the state just received.
TEST_F(LessonScenario, WithoutBombsTheShippedLessonEndsAtItsBombStepAndTheBoardPlaysOn)
{
    WriteSave("{}");
    Support::GameSession session({"--headless", "--seed", "7", "--data-dir", data.string(), "--save-dir",
                                  game.saveDir().string(), "--script", "-"});
    session.Send("wait 0.1");
    const auto start = AskState(session);
    ASSERT_TRUE(start.is_object());
    // The empty save object starts the game with no bombs, which is the condition this test is
    // about.
    ASSERT_EQ(start["bombs"], 0);
    ASSERT_EQ(start["tutorialIndex"], 0);

    session.Send("chain 1 1 1 2 1 3 1 4");
    session.Send("wait 1");
    const auto afterChain = AskState(session);
    ASSERT_TRUE(afterChain.is_object());
    EXPECT_TRUE(Logged(afterChain, "0 : Tutorial was complete!")) << afterChain["log"];
    EXPECT_EQ(afterChain["collected"], 4);

    const auto pair = APair(afterChain["board"]);
    ASSERT_TRUE(pair.has_value()) << afterChain["board"];
    session.Send("chain " + *pair);
    session.Send("wait 1");
    const auto afterPair = AskState(session);
    // Four balls from the lesson's chain and two from the found pair make 6, so the board accepts
    // free moves once the lesson is over.
    EXPECT_EQ(afterPair["collected"], 6) << "the chain " << *pair << " was not collected";
    session.Send("quit");
    // Wait for the process to end before reading the save, so that the file is no longer being
    // written.
    EXPECT_EQ(session.Wait(), 0);
    EXPECT_EQ(CompletedLessons(), nlohmann::json::array({0}));
}

// The target of 2 is reached by the first step's two balls, so the level is won while the second
// step is still open. The long wait lets the next level begin.
TEST_F(LessonScenario, WinningBeforeTheLastStepLeavesTheNextLevelFullyPlayable)
{
    WriteData(R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
                     {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]},
                     {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[4, 0], [4, 1]]}]}])",
              R"([{"moves": 5, "target": 2}, {"moves": 5, "target": 50}])");
    const auto run = Play(R"(wait 0.1
chain 1 1 1 2
wait 4
state
chain 0 0 0 1
wait 1
chain 3 3 3 4
wait 1
state
quit
)");
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["level"], 1);
    EXPECT_EQ(run.states[0]["popups"], nlohmann::json::array());
    // Two chains of two balls on the second level: 2 + 2 = 4 collected and 5 - 2 = 3 moves left.
    // Neither chain lies on the cells of the unfinished step, so a lesson still in force would
    // show here.
    EXPECT_EQ(run.states[1]["collected"], 4);
    EXPECT_EQ(run.states[1]["moves"], 3);
    // The unfinished lesson is not recorded, and certainly not under the next level.
    EXPECT_EQ(CompletedLessons(), nlohmann::json::array());
}

// Here the lesson has a single step, so the same chain finishes both lesson and level. By the time
// of the snapshot the level is already 1, yet the recorded id must be 0.
TEST_F(LessonScenario, ALessonFinishedByTheWinningMoveIsStoredUnderItsOwnLevel)
{
    WriteData(R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
                     {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]}]}])",
              R"([{"moves": 5, "target": 2}, {"moves": 5, "target": 50}])");
    const auto run = Play("wait 0.1\nchain 1 1 1 2\nwait 3\nstate\nquit\n");
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    EXPECT_EQ(run.states[0]["level"], 1);
    EXPECT_EQ(CompletedLessons(), nlohmann::json::array({0}));
}

// The step lists four cells of a square, and the path returns to 1 1 to close it. The second step
// exists so that the index can be seen to move from 0 to 1.
TEST_F(LessonScenario, AChainStepDrawnAsASquareIsDoneWhenTheLoopCollectsIt)
{
    WriteData(R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
                     {"ball": "Red", "localizationKey": "tutorial_chain",
                      "ballsPos": [[1, 1], [1, 2], [2, 2], [2, 1]]},
                     {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[4, 0], [4, 1]]}]}])",
              R"([{"moves": 9, "target": 50}])");
    // The finger stays down after closing the loop, so the loop, not the release, collects it.
    const auto run = Play(R"(wait 0.1
press 1 1
move 1 2
move 2 2
move 2 1
move 1 1
wait 0.5
release
wait 1
state
chain 4 0 4 1
wait 1
state
quit
)");
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    EXPECT_EQ(run.states[0]["collected"], 4);
    EXPECT_EQ(run.states[0]["tutorialIndex"], 1);
    // The four balls of the loop plus the two of the last step.
    EXPECT_EQ(run.states[1]["collected"], 6);
    EXPECT_TRUE(Logged(run.states[1], "0 : Tutorial was complete!")) << run.states[1]["log"];
}

// Three steps: a chain, a press of the bomb button, which has no cells, and a bomb on the ball at
// 3 3. The step index therefore reads 1 after the chain and 2 after the button.
constexpr const char* kBombLesson = R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
    {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]},
    {"ball": "Red", "localizationKey": "tutorial_bomb", "usingBomb": true, "ballsPos": []},
    {"ball": "Red", "localizationKey": "tutorial_bomb_ball", "usingBomb": true, "ballsPos": [[3, 3]]}]}])";

TEST_F(LessonScenario, ReplayingTheBombLessonDisarmsTheBombSoNoBombIsSpentOnTheChainStep)
{
    WriteData(kBombLesson, R"([{"moves": 9, "target": 50}])");
    const auto run = Play(R"(wait 0.1
chain 1 1 1 2
wait 1
click bomb
wait 0.5
state
click replay
wait 0.5
state
chain 1 1 1 2
wait 1
state
quit
)");
    ASSERT_EQ(run.states.size(), 3u) << run.out;
    // Asserted, not just expected: without an armed bomb at step 2 the replay would have nothing
    // to disarm and the rest would prove nothing.
    ASSERT_EQ(run.states[0]["tutorialIndex"], 2);
    ASSERT_EQ(run.states[0]["bombArmed"], true);
    EXPECT_EQ(run.states[1]["tutorialIndex"], 0);
    EXPECT_EQ(run.states[1]["bombArmed"], false);
    // The count is still 15 and the chain collected its two balls, so the move after the replay
    // was played as a chain and not as a bomb.
    EXPECT_EQ(run.states[2]["bombs"], 15);
    EXPECT_EQ(run.states[2]["collected"], 2);
    EXPECT_EQ(run.states[2]["tutorialIndex"], 1);
}

// Presses the key at two points of the same lesson: on the chain step it must do nothing, on the
// bomb step it must arm the bomb and advance the lesson as the button does.
TEST_F(LessonScenario, TheBKeyLeavesTheBombAloneWhileTheLessonSwitchesTheButtonOff)
{
    WriteData(kBombLesson, R"([{"moves": 9, "target": 50}])");
    const auto run = Play(R"(wait 0.1
key b
state
chain 1 1 1 2
wait 1
key b
wait 0.5
state
tap 3 3
wait 1
state
quit
)");
    ASSERT_EQ(run.states.size(), 3u) << run.out;
    EXPECT_EQ(run.states[0]["bombArmed"], false);
    // On the bomb step the button is pressed again, and so is the key.
    EXPECT_EQ(run.states[1]["bombs"], 15);
    EXPECT_EQ(run.states[1]["collected"], 2);
    EXPECT_EQ(run.states[1]["tutorialIndex"], 2);
    EXPECT_EQ(run.states[1]["bombArmed"], true);
    // The tap on 3 3 spends the armed bomb, 15 - 1 = 14, and completes the last step.
    EXPECT_EQ(run.states[2]["bombs"], 14);
    EXPECT_TRUE(Logged(run.states[2], "0 : Tutorial was complete!")) << run.states[2]["log"];
}

} // namespace
