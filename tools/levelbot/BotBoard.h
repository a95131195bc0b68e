#pragma once
// What a bot sees of the board: each cell's colour, and whether a finger may start or pass there
// (special balls and balls a lesson keeps shut may not). Chains are paths of orthogonal neighbours of
// one colour that never visit a cell twice, so a bot never closes a loop.
//
//   BotBoard board = BotBoard::Of(generator);
//   BotBoard::Path longest = board.LongestChain({Model::BallType::Red}, rng);

#include "board/BallType.h"
#include "board/GridPosition.h"

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace Gameplay
{
class BallsGenerator;
}

namespace LevelBot
{

class BotBoard
{
public:
    using Path = std::vector<Model::GridPosition>;

    /** rows from row 0 upward; an empty optional is a cell a finger cannot use */
    explicit BotBoard(std::vector<std::vector<std::optional<Model::BallType>>> cells);

    /** the board as the game holds it now */
    static BotBoard Of(const Gameplay::BallsGenerator& generator);

    /** the longest chain of one of the colours (every colour when empty); ties broken at random; empty
     *  when the board holds no chain of two */
    Path LongestChain(const std::set<Model::BallType>& colours, std::mt19937& rng) const;
    /** a random walk from a random cell with a neighbour of its colour, on to a random unvisited
     *  neighbour of that colour until there is none; empty when the board holds no chain of two */
    Path RandomChain(std::mt19937& rng) const;

    std::int32_t RowCount() const { return static_cast<std::int32_t>(_cells.size()); }
    std::int32_t ColumnCount() const
    {
        return _cells.empty() ? 0 : static_cast<std::int32_t>(_cells[0].size());
    }

private:
    std::optional<Model::BallType> At(std::int32_t row, std::int32_t column) const;
    /** the usable neighbours of a cell with its colour */
    std::vector<Model::GridPosition> Neighbours(const Model::GridPosition& cell) const;
    void Search(Path& path, std::vector<bool>& visited, Path& best, int& ties, std::mt19937& rng,
                long& budget) const;
    std::size_t Index(const Model::GridPosition& cell) const;

    std::vector<std::vector<std::optional<Model::BallType>>> _cells;
};

} // namespace LevelBot
