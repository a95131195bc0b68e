#pragma once
// Finds whether a board at rest offers a move, and plans a reshuffle when it does not: the balls that
// may move swap cells so that at least two neighbours share a kind. Pure logic over the board's kinds;
// the board manager applies the plan.
//
//   std::vector<BoardShuffler::Cell> cells = ...;          // row by row, bottom row first
//   if (!BoardShuffler::HasMove(cells, columns))
//       if (auto plan = BoardShuffler::MakePlan(cells, columns)) ... apply plan->from and plan->recolour

#include "board/BallType.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Gameplay
{

class BoardShuffler
{
public:
    /** how many random arrangements are tried before one is built on purpose */
    static constexpr int kRandomAttempts = 12;

    struct Cell
    {
        Model::BallType type = Model::BallType::Red;
        /** false for a fixed ball and a special ball: they keep their cells */
        bool movable = true;
    };

    struct Plan
    {
        /** for each cell, the cell whose ball goes there (its own for a ball that stays) */
        std::vector<std::int32_t> from;
        /** cells whose ball takes another kind, after the moves; only when no arrangement gives a move */
        std::vector<std::pair<std::int32_t, Model::BallType>> recolour;
    };

    /** true when two orthogonal neighbours hold one ordinary kind */
    static bool HasMove(const std::vector<Cell>& cells, std::int32_t columns);
    /** a plan that leaves a move: the movable balls rearranged (random ones first, then one built around
     *  a pair), else one ball recoloured to match a neighbour; nothing when no cell can make a move */
    static std::optional<Plan> MakePlan(const std::vector<Cell>& cells, std::int32_t columns);

private:
    static bool Chainable(const Cell& cell) { return cell.type != Model::BallType::Special; }
    static std::vector<Cell> Arranged(const std::vector<Cell>& cells, const std::vector<std::int32_t>& from);
    static std::optional<Plan> BuiltAroundAPair(const std::vector<Cell>& cells, std::int32_t columns,
                                                std::vector<std::int32_t> shuffled);
    static std::optional<Plan> Recoloured(const std::vector<Cell>& cells, std::int32_t columns);
};

} // namespace Gameplay
