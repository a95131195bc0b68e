/*
 * Checks the search for a move and the making of a reshuffle plan on small boards written as
 * letters, with no scene behind them. HasMove tells whether a board has a pair to chain, and
 * MakePlan says which ball goes to which cell and, if moving cannot help, which ball changes its
 * kind. Applied carries a plan out on a copy, and the result goes back to HasMove, so a plan is
 * judged by its effect and not by one expected arrangement. The random generator is seeded before
 * plans are made, so a failure can be repeated.
 */
#include "board/BoardShuffler.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Gameplay::BoardShuffler;
using Model::BallType;

/** rows of letters, bottom row first: R B G Y P an ordinary kind, S special, a lower-case letter a fixed
 *  ball of that kind */
std::vector<BoardShuffler::Cell> Board(const std::vector<std::string>& rows)
{
    std::vector<BoardShuffler::Cell> cells;
    for (const std::string& row : rows)
    {
        for (char letter : row)
        {
            // toupper is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char first.
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            const BallType type = upper == 'B'   ? BallType::Blue
                                  : upper == 'G' ? BallType::Green
                                  : upper == 'Y' ? BallType::Yellow
                                  : upper == 'P' ? BallType::Purple
                                  : upper == 'S' ? BallType::Special
                                                 : BallType::Red;
            // 'R' equals its upper-case form and is movable, 'r' does not and is fixed. 'S' is
            // never movable.
            cells.push_back({type, upper == letter && type != BallType::Special});
        }
    }
    return cells;
}

std::vector<BoardShuffler::Cell> Applied(const std::vector<BoardShuffler::Cell>& cells,
                                         const BoardShuffler::Plan& plan)
{
    // A separate result is needed: writing into the source would overwrite balls that later cells
    // still have to take.
    std::vector<BoardShuffler::Cell> result(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // plan.from is indexed by the target cell and names the source: from[0] = 4 puts the ball
        // of cell 4 into cell 0.
        result[i] = cells[static_cast<std::size_t>(plan.from[i])];
    }
    // Runs after the moves, so each index here means a cell of the new arrangement.
    for (const auto& [cell, type] : plan.recolour)
    {
        result[static_cast<std::size_t>(cell)].type = type;
    }
    return result;
}

TEST(BoardShuffler, AMoveIsTwoOrthogonalNeighboursOfOneOrdinaryKind)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        bool hasMove;
    };
    const std::vector<Case> cases{
        {"side by side", {"RBG", "YPR", "BGY"}, false},
        {"a row pair", {"RRG", "YPB", "BGY"}, true},
        {"a column pair", {"RBG", "RPY", "BGP"}, true},
        {"diagonal only", {"RBG", "BRY", "GYP"}, false},
        // The last cell of one row and the first of the next are not neighbours.
        {"across the row end", {"RBG", "GPY", "BYP"}, false},
        {"two special balls", {"SSG", "YPB", "BGY"}, false},
        {"fixed balls count", {"rrG", "YPB", "BGY"}, true},
    };
    for (const Case& c : cases)
    {
        // The width of 3 turns the flat list into rows. In the row-end case the two G are at
        // indices 2 and 3, next to each other in the list but in columns 2 and 0.
        EXPECT_EQ(BoardShuffler::HasMove(Board(c.rows), 3), c.hasMove) << c.what;
    }
}

TEST(BoardShuffler, AReshuffleMovesOnlyTheMovableBallsKeepsEveryKindAndLeavesAMove)
{
    // Five kinds on a 5 x 5 board, no pair anywhere; a fixed ball and two special balls keep their cells.
    const auto cells = Board({"RBGYP", "GYpRB", "PRBGY", "BGYPR", "YSRBS"});
    ASSERT_FALSE(BoardShuffler::HasMove(cells, 5));
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
    {
        // Fifty seeds try many arrangements, as one lucky shuffle would prove little.
        Engine::Random::Seed(seed);
        const auto plan = BoardShuffler::MakePlan(cells, 5);
        ASSERT_TRUE(plan.has_value()) << seed;
        EXPECT_TRUE(plan->recolour.empty()) << seed;
        // Sorted, the sources must read 0, 1, 2 and so on up to 24. A ball used twice would leave
        // another one out and break the run.
        std::vector<std::int32_t> sources = plan->from;
        std::sort(sources.begin(), sources.end());
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            EXPECT_EQ(sources[i], static_cast<std::int32_t>(i)) << seed; // each ball goes to one cell
            if (!cells[i].movable)
            {
                EXPECT_EQ(plan->from[i], static_cast<std::int32_t>(i)) << seed << " cell " << i;
            }
        }
        EXPECT_TRUE(BoardShuffler::HasMove(Applied(cells, *plan), 5)) << seed;
    }
}

TEST(BoardShuffler, ABallGoesBesideAFixedBallOfItsKindWhenThatIsTheOnlyPair)
{
    // One movable red among kinds that appear once: only the fixed red can give it a partner.
    const auto cells = Board({"rBG", "YPR"});
    // The fixed red is at index 0 with the neighbours 1 and 3, so each plan must bring the red
    // from index 5 to one of these two.
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
    {
        Engine::Random::Seed(seed);
        const auto plan = BoardShuffler::MakePlan(cells, 3);
        ASSERT_TRUE(plan.has_value());
        EXPECT_TRUE(plan->recolour.empty());
        EXPECT_TRUE(BoardShuffler::HasMove(Applied(cells, *plan), 3)) << seed;
    }
}

TEST(BoardShuffler, WhenNoArrangementHelpsOneBallTakesItsNeighboursKind)
{
    // Four kinds, one ball each: no order gives a pair, so exactly one ball has to change its
    // kind.
    const auto cells = Board({"RB", "GY"});
    Engine::Random::Seed(3);
    const auto plan = BoardShuffler::MakePlan(cells, 2);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->recolour.size(), 1u);
    EXPECT_TRUE(BoardShuffler::HasMove(Applied(cells, *plan), 2));
}

TEST(BoardShuffler, ABoardWhereNoBallCanEverPairGetsNoPlan)
{
    // In the first board the only ordinary ball has nothing but special balls around it. In the
    // second all balls are fixed and the two reds, at indices 0 and 5, do not touch, so nothing
    // may be moved or recoloured.
    for (const auto& rows : std::vector<std::vector<std::string>>{{"SRS", "SSS"}, {"rbg", "ypr"}})
    {
        EXPECT_FALSE(BoardShuffler::MakePlan(Board(rows), 3).has_value()) << rows[0];
    }
}

} // namespace
