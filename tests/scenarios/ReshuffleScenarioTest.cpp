/*
 * Checks that a board left without a move is reshuffled once, at no cost to the player. The
 * fixture shrinks the board so that such a position is easy to reach, and a fixed seed makes the
 * balls the same in each run. The test compares snapshots from before and after one chain, using
 * the log to count reshuffles and the board itself to confirm that a move exists again.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

constexpr const char* kShuffledLine = "The board had no move: the balls were reshuffled";

/** A 3 x 3 board of the five shipped colours, where a collected chain often leaves no move, and a save
 *  at the second level. */
class ReshuffleScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = Support::CopyShippedData(game.workDir());
        nlohmann::json settings;
        // Reads the shipped settings and changes only the board size, so the other values stay
        // valid. The reading stream closes with this statement, before the same file is opened for
        // writing.
        std::ifstream(data / "Game.json") >> settings;
        settings["rowCount"] = 3;
        settings["columnCount"] = 3;
        // One place for each cell: 3 x 3 = 9.
        settings["capacity"] = 9;
        std::ofstream(data / "Game.json") << settings.dump();
        std::ofstream(data / "LevelConfigs.json") << "[]";
        std::ofstream(data / "LevelsData" / "LevelsData.json")
            << R"([{"moves": 1, "target": 2}, {"moves": 20, "target": 100}])";
        std::ofstream(game.saveDir() / "save.json")
            << R"({"completedLevelsCount":1,"bombsCount":3,"isMusicOn":true,"isSoundsOn":true,)"
               R"("isNotificationsOn":true})";
    }

    // Tests each cell against its next column and next row only, which covers each neighbouring
    // pair once. The bounds are checked before the lookup, so the last row and column are not read
    // past their end.
    static bool HasPair(const nlohmann::json& board)
    {
        for (std::size_t row = 0; row < board.size(); ++row)
        {
            for (std::size_t column = 0; column < board[row].size(); ++column)
            {
                const bool right =
                    column + 1 < board[row].size() && board[row][column] == board[row][column + 1];
                const bool up = row + 1 < board.size() && board[row][column] == board[row + 1][column];
                if (right || up)
                {
                    return true;
                }
            }
        }
        return false;
    }

    static int Count(const nlohmann::json& log, const char* text)
    {
        int count = 0;
        for (const auto& line : log)
        {
            // Compares the whole entry, so a longer line that merely contains the text is not
            // counted.
            count += line == text ? 1 : 0;
        }
        return count;
    }

    Support::GameProcess game;
    std::filesystem::path data;
};

// The chain's cells fit only the board this seed gives. A change to the seed, board size or ball
// data calls for a new path that again leaves no pair.
TEST_F(ReshuffleScenario, AChainThatLeavesNoMoveIsFollowedByAReshuffleThatSpendsNoMove)
{
    // With this seed the six purple balls of the new board, once collected, leave a board with no pair.
    const auto run = game.RunScript("wait 0.2\nstate\nchain 0 1 0 0 1 0 2 0 2 1 2 2\nwait 2\nstate\nquit\n",
                                    {"--seed", "21", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.ScriptErrors().empty()) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    const auto& before = run.states[0];
    const auto& after = run.states[1];
    EXPECT_EQ(before["level"], 1);
    // No reshuffle before the chain, so the one counted afterwards was caused by it.
    EXPECT_EQ(Count(before["log"], kShuffledLine), 0);

    EXPECT_EQ(Count(after["log"], kShuffledLine), 1);
    EXPECT_EQ(after["moves"], 19); // the chain's move only
    EXPECT_EQ(after["collected"], 6);
    EXPECT_EQ(after["animating"], false);
    // The board is full again, 9 balls on 9 cells, and at rest, so the pair check below looks at a
    // settled board.
    EXPECT_EQ(after["ballsInPlay"], 9);
    EXPECT_TRUE(HasPair(after["board"])) << after["board"].dump();
}

} // namespace
