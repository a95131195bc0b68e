// The level bot's own parts: its chain search on small boards, and the page's figures and fingerprint line.

#include "BotBoard.h"
#include "LevelsReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace
{

using LevelBot::BotBoard;
using Model::BallType;

constexpr auto R = BallType::Red;
constexpr auto B = BallType::Blue;
constexpr auto G = BallType::Green;

/** rows from the top down, as the board reads on screen; empty cells are shut to the finger */
BotBoard Board(std::vector<std::vector<std::optional<BallType>>> topDown)
{
    return BotBoard({topDown.rbegin(), topDown.rend()});
}

bool IsChain(const BotBoard& board, const BotBoard::Path& path,
             const std::vector<std::vector<std::optional<BallType>>>& cells)
{
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < path.size(); ++i)
    {
        const auto& cell = path[i];
        if (!seen.insert({cell.x, cell.y}).second || cell.x < 0 || cell.x >= board.RowCount())
        {
            return false;
        }
        const auto colour =
            cells[static_cast<std::size_t>(board.RowCount() - 1 - cell.x)][static_cast<std::size_t>(cell.y)];
        const auto first = cells[static_cast<std::size_t>(board.RowCount() - 1 - path[0].x)]
                                [static_cast<std::size_t>(path[0].y)];
        if (!colour || colour != first ||
            (i > 0 && std::abs(cell.x - path[i - 1].x) + std::abs(cell.y - path[i - 1].y) != 1))
        {
            return false;
        }
    }
    return true;
}

TEST(LevelBot, TheGreedyChainIsTheLongestPathOfOneColourAndTheWeakOneAnyChain)
{
    // A red snake of eight with a branch after five that ends one ball sooner, a blue pair, and a cell
    // shut to the finger (a special ball, or a ball a lesson keeps off) that no chain may cross.
    const std::vector<std::vector<std::optional<BallType>>> cells{
        {R, R, R, B},
        {std::nullopt, B, R, B},
        {R, R, R, G},
        {R, G, R, R},
    };
    const BotBoard board = Board(cells);
    std::mt19937 rng(5);
    const auto longest = board.LongestChain({}, rng);
    EXPECT_EQ(longest.size(), 8u);
    EXPECT_TRUE(IsChain(board, longest, cells));
    const auto blue = board.LongestChain({B}, rng);
    EXPECT_EQ(blue.size(), 2u);
    EXPECT_TRUE(board.LongestChain({BallType::Yellow}, rng).empty());
    for (int i = 0; i < 50; ++i)
    {
        const auto weak = board.RandomChain(rng);
        ASSERT_GE(weak.size(), 2u);
        EXPECT_TRUE(IsChain(board, weak, cells));
    }
    const BotBoard dead = Board({{R, B}, {B, R}});
    EXPECT_TRUE(dead.LongestChain({}, rng).empty());
    EXPECT_TRUE(dead.RandomChain(rng).empty());
}

TEST(LevelBot, ThePageRecordsItsFingerprintAndTheCurvesFigures)
{
    const auto row = [](int wins)
    {
        LevelBot::LevelRow level;
        level.greedy.games = 100;
        level.greedy.wins = wins;
        return level;
    };
    const std::vector<LevelBot::LevelRow> rows{row(100), row(95), row(60), row(80), row(30), row(50)};
    const auto summary = LevelBot::CurveSummary::Of(rows);
    EXPECT_DOUBLE_EQ(summary.lowest, 30.0);
    EXPECT_EQ(summary.lowestLevel, 5);
    EXPECT_DOUBLE_EQ(summary.lowestOfFirstTen, 30.0);
    EXPECT_DOUBLE_EQ(summary.largestDrop, 50.0);
    EXPECT_EQ(summary.largestDropLevel, 5);

    LevelBot::ReportSettings settings;
    settings.fingerprint = "0123456789abcdef";
    const std::string page = LevelBot::LevelsReport::Markdown(rows, settings);
    EXPECT_EQ(LevelBot::LevelsReport::RecordedFingerprint(page), "0123456789abcdef");
    EXPECT_FALSE(LevelBot::LevelsReport::RecordedFingerprint("# Levels\nno fingerprint here\n").has_value());
}

} // namespace
