/*
 * Exercises the generator on a built board: filling it, finding chains, and refilling gaps with
 * animation. Rows count from 0 at the bottom, while Paint takes its strings from the top row down,
 * so the last string of a full picture is row 0. A refill starts with DestroyBallAt and then
 * FillBoard; the table changes at once and the screen follows over the next frames. Tests
 * therefore look at the table straight after the call, step frames to watch positions, and use
 * RunUntilRest before they expect a full board.
 */
#include "support/BoardFixture.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{

using Model::BallType;

// Adds board sizes, a group search and a record of end events to the board fixture. The generator
// belongs to the board, so Build comes before the other helpers.
class BallsGeneratorTest : public BoardFixture
{
protected:
    void Build(int rows, int columns)
    {
        Model::BoardSettings settings;
        settings.rowCount = rows;
        settings.columnCount = columns;
        BuildBoard(settings);
    }

    // Turns balls into cells by asking each ball where it is, so a ball with a stale row or column
    // makes the chain tests fail too.
    std::vector<std::pair<int, int>> Cells(const Gameplay::BallsGenerator::Chain& chain)
    {
        std::vector<std::pair<int, int>> cells;
        for (const auto* ball : chain)
        {
            cells.emplace_back(ball->BallData().Row(), ball->BallData().Column());
        }
        return cells;
    }

    /** the size of the largest orthogonally connected group of one kind */
    int LargestGroup()
    {
        std::set<std::pair<int, int>> seen;
        int best = 0;
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                // The visited set is shared by the whole scan, so each group is flooded once, from
                // its first cell.
                if (seen.count({row, column}) != 0)
                {
                    continue;
                }
                const BallType kind = Kind(row, column);
                std::vector<std::pair<int, int>> stack{{row, column}};
                seen.insert({row, column});
                int size = 0;
                while (!stack.empty())
                {
                    // The pair is copied out before pop_back; a reference would dangle once the
                    // entry is gone.
                    auto [r, c] = stack.back();
                    stack.pop_back();
                    ++size;
                    const std::pair<int, int> next[] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
                    for (auto [nr, nc] : next)
                    {
                        // The bounds are tested first, so Kind is not asked for a cell outside the
                        // board.
                        if (nr >= 0 && nc >= 0 && nr < Rows() && nc < Columns() &&
                            seen.count({nr, nc}) == 0 && Kind(nr, nc) == kind)
                        {
                            // Marked when pushed, not when popped. Otherwise a cell with two
                            // neighbours in the group could be pushed twice and counted twice.
                            seen.insert({nr, nc});
                            stack.emplace_back(nr, nc);
                        }
                    }
                }
                best = std::max(best, size);
            }
        }
        return best;
    }

    /** timestamps of OnFillAnimationEnd */
    std::vector<double> ends;
    Engine::ScopedConnection endConnection;

    void RecordEnds()
    {
        // Stores times and not just a count, so tests can check when a move ended as well as how
        // often. The connection is a member to outlast this method.
        endConnection =
            generator().OnFillAnimationEnd.Subscribe([this] { ends.push_back(runtime.time().time()); });
    }
};

TEST_F(BallsGeneratorTest, GenerateFillsEveryCellWithABallThatKnowsItsCell)
{
    Build(7, 6);
    EXPECT_TRUE(IsFullAndAtRest());
    const auto& flat = generator().BallControllers();
    ASSERT_EQ(flat.size(), 42u);
    for (int row = 0; row < 7; ++row)
    {
        for (int column = 0; column < 6; ++column)
        {
            // The flat list is row by row from the bottom: in six columns, row 2 and column 3 is
            // entry 2 * 6 + 3 = 15.
            EXPECT_EQ(flat[static_cast<std::size_t>(row * 6 + column)], Ball(row, column));
        }
    }
    std::set<const Gameplay::BallController*> distinct(flat.begin(), flat.end());
    // 42 different pointers for 7 * 6 cells: no ball may stand in two cells.
    EXPECT_EQ(distinct.size(), 42u);
}

class BallsGeneratorSizeTest : public BallsGeneratorTest,
                               public ::testing::WithParamInterface<std::pair<int, int>>
{
};

// Boards are random, so each size is tried 20 times. The narrow sizes matter because a path of six
// cannot run straight along a side of three and has to turn.
TEST_P(BallsGeneratorSizeTest, EveryNewBoardIsFullAndOffersAChainOfAtLeastSix)
{
    const auto [rows, columns] = GetParam();
    Build(rows, columns);
    for (int round = 0; round < 20; ++round)
    {
        board.balls->ReplayLevel();
        EXPECT_GE(LargestGroup(), 6) << rows << " x " << columns << " board " << round;
        // No frame has run since ReplayLevel, so a new board must be at rest at once and not drop
        // in.
        EXPECT_TRUE(IsFullAndAtRest());
    }
}

INSTANTIATE_TEST_SUITE_P(BoardSizes, BallsGeneratorSizeTest,
                         ::testing::Values(std::pair{3, 3}, std::pair{3, 10}, std::pair{10, 3},
                                           std::pair{7, 6}, std::pair{10, 10}));

TEST_F(BallsGeneratorTest, TheSixBallPathRunsToTheEdgeAndTurnsAlongIt)
{
    Build(5, 5);
    PaintNoChains();
    // Find a seed whose draws start the path vertically at [0, 2].
    std::uint64_t seed = 0;
    int kind = 0;
    // Repeats the draws of MakeBallsChain in the same order and with the same ranges to predict
    // what a seed will do. If the draws there change, this loop must change with them.
    for (std::uint64_t s = 1; s < 100000; ++s)
    {
        Engine::Random::Seed(s);
        const int k = Engine::Random::Range(0, 5);
        const int r = Engine::Random::Range(0, 5);
        const int c = Engine::Random::Range(0, 5);
        // These two results are not needed, but the draws must be made, or the direction below
        // would come from the wrong place in the sequence.
        Engine::Random::Range(0, 2);
        Engine::Random::Range(0, 2);
        const int d = Engine::Random::Range(0, 2);
        if (r == 0 && c == 2 && d == 0)
        {
            seed = s;
            kind = k;
            break;
        }
    }
    // Seeds are tried from 1, so 0 is free to mean that none was found.
    ASSERT_NE(seed, 0u);
    std::vector<BallType> before;
    for (int row = 0; row < 5; ++row)
    {
        for (int column = 0; column < 5; ++column)
        {
            before.push_back(Kind(row, column));
        }
    }
    // Seeds again, because the search has already used up draws from this sequence.
    Engine::Random::Seed(seed);
    generator().MakeBallsChain(6);
    // Six cells: along row 0 from column 2 to the edge at column 4, then up that column to row 3.
    const std::set<std::pair<int, int>> path{{0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
    const BallType painted = balls.ordinary[static_cast<std::size_t>(kind)].BallData().Type();
    for (int row = 0; row < 5; ++row)
    {
        for (int column = 0; column < 5; ++column)
        {
            // Cells off the path must keep the kind noted before the call; the index is row * 5 +
            // column, in the order they were stored.
            const BallType expected =
                path.count({row, column}) != 0
                    ? painted
                    : before[static_cast<std::size_t>(row) * 5 + static_cast<std::size_t>(column)];
            EXPECT_EQ(Kind(row, column), expected) << row << "," << column;
            // Repainting replaces a ball's data, and its cell must survive that.
            EXPECT_EQ(Ball(row, column)->BallData().Row(), row);
            EXPECT_EQ(Ball(row, column)->BallData().Column(), column);
        }
    }
}

TEST_F(BallsGeneratorTest, FindChainAtClimbsFirstAndNeedsTwoBalls)
{
    Build(4, 4);
    Paint({
        "BGBG",
        "GBGB",
        "RRBG",
        "RRGB",
    });
    // The four R at the lower left give a chain of only three. It climbs from [0, 0] to [1, 0],
    // steps right to [1, 1] and ends, since neither the ball above nor the next one is R. The
    // search does not turn back down, so [0, 1] is left out.
    EXPECT_EQ(Cells(generator().FindChainAt(0, 0)),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}}));
    // A ball with no partner gives an empty chain, not a chain of one.
    EXPECT_EQ(Cells(generator().FindChainAt(0, 3)), (std::vector<std::pair<int, int>>{})); // B, above G, end
    EXPECT_EQ(Cells(generator().FindChainAt(3, 0)), (std::vector<std::pair<int, int>>{})); // top row, next G
    EXPECT_EQ(Cells(generator().FindChainAt(1, 2)), (std::vector<std::pair<int, int>>{})); // above G, next G
    EXPECT_EQ(Cells(generator().FindChainAt(0, 1)), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

TEST_F(BallsGeneratorTest, FindLongestChainKeepsTheEarliestOfEqualLengthsAndTakesALongerOne)
{
    Build(5, 5);
    Paint({
        "GBGBG",
        "BGBRB",
        "GBRRB",
        "RRGBG",
        "RBGBG",
    });
    // Two chains of three compete: this one, and the staircase [2, 2], [2, 3], [3, 3]. A later
    // chain has to be longer, not just as long, to replace the one already found.
    EXPECT_EQ(Cells(generator().FindLongestChain()),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}}));
    Paint({"GBGRG"}); // the top row only: the staircase at [2, 2] grows to four
    EXPECT_EQ(Cells(generator().FindLongestChain()),
              (std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 3}, {4, 3}}));
}

TEST_F(BallsGeneratorTest, FindLongestChainFindsNothingWithoutNeighboursOfOneKind)
{
    Build(6, 6);
    PaintNoChains();
    EXPECT_TRUE(generator().FindLongestChain().empty());
}

TEST_F(BallsGeneratorTest, CompleteChainGoesDownBeforeTheOtherDirections)
{
    Build(4, 4);
    Paint({
        "BGBG",
        "GBGB",
        "RRBG",
        "GRRB",
    });
    // [1, 0] on the left is R as well, but down is tried first, so the chain takes [0, 1] and then
    // [0, 2] to its right. The ball passed in stays at the head of the result.
    EXPECT_EQ(Cells(generator().CompleteChain({Ball(1, 1)})),
              (std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {0, 2}}));
    // An empty start has no last ball to go on from and must simply give an empty chain.
    EXPECT_TRUE(generator().CompleteChain({}).empty());
}

// Special balls match each other like any other kind. The board is first painted without chains,
// so this pair is the only one to find.
TEST_F(BallsGeneratorTest, TwoSpecialBallsSideBySideFormAChain)
{
    Build(4, 4);
    PaintNoChains();
    Paint({"SSYP"});
    EXPECT_EQ(Cells(generator().FindLongestChain()), (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}}));
}

TEST_F(BallsGeneratorTest, RefillMovesTheBallsAboveDownAndDropsNewOnesFromAbove)
{
    Build(6, 6);
    RecordEnds();
    auto* fourth = Ball(4, 0);
    auto* fifth = Ball(5, 0);
    const BallType fourthKind = Kind(4, 0);
    // The distance between two rows, measured on the grid. It need not equal the height of a ball,
    // which the new balls use.
    const float cell = board.grid->GetPointRect(1, 0)->anchoredPosition().y -
                       board.grid->GetPointRect(0, 0)->anchoredPosition().y;
    const double start = runtime.time().time();
    generator().DestroyBallAt(2, 0);
    generator().DestroyBallAt(3, 0);
    generator().FillBoard();

    // The table is ahead of the screen: balls are in their new cells at once, still shown where they were.
    EXPECT_EQ(Ball(2, 0), fourth);
    EXPECT_EQ(Ball(3, 0), fifth);
    EXPECT_EQ(fourth->BallData().Row(), 2);
    EXPECT_EQ(fourth->BallData().Type(), fourthKind);
    EXPECT_EQ(fifth->BallData().Row(), 3);
    EXPECT_EQ(Ball(4, 0), nullptr);
    EXPECT_EQ(Ball(5, 0), nullptr);
    // The position counts from the ball's own cell. Now assigned to row 2 but still seen at row 4,
    // the ball sits two row distances above it.
    EXPECT_NEAR(fourth->Rect().anchoredPosition().y, 2.0f * cell, 1e-3f);
    EXPECT_TRUE(generator().IsAnimating());

    // New balls appear once the moved ones have landed (0.26 s), t ball-heights above their cells.
    double appeared = -1.0;
    // The limit of 60 frames keeps a refill that never comes from hanging the test; the assertion
    // after the loop then reports it.
    for (int frame = 0; frame < 60 && appeared < 0.0; ++frame)
    {
        Frames(1);
        if (Ball(4, 0) != nullptr)
        {
            appeared = runtime.time().time() - start;
        }
    }
    ASSERT_GT(appeared, 0.0);
    EXPECT_GE(appeared, 0.26 - 1e-6);
    EXPECT_LE(appeared, 0.26 + 3.0 / 120.0);
    const float h = Ball(4, 0)->Rect().Size().y;
    // The start height depends on the row of the target cell: 4 ball heights for row 4 and 5 for
    // row 5.
    EXPECT_NEAR(Ball(4, 0)->Rect().anchoredPosition().y, 4.0f * h, 1e-3f);
    EXPECT_NEAR(Ball(5, 0)->Rect().anchoredPosition().y, 5.0f * h, 1e-3f);
    EXPECT_EQ(Ball(4, 0)->BallData().Row(), 4);
    EXPECT_EQ(Ball(5, 0)->BallData().Row(), 5);

    // They land 0.26 s later; the move ends 0.1 s after that.
    ASSERT_TRUE(RunUntilRest());
    ASSERT_EQ(ends.size(), 1u);
    // 0.26 s of falling plus the 0.1 s pause make 0.36 s after the new balls appeared, with three
    // frames of slack.
    EXPECT_NEAR(ends.front() - start, appeared + 0.36, 3.0 / 120.0);
    EXPECT_FALSE(generator().IsAnimating());
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsGeneratorTest, TheBallsOfAMoveBounceUpBeforeTheySettle)
{
    Build(6, 6);
    generator().DestroyBallAt(0, 3);
    generator().FillBoard();
    // The table is already updated, so this is the ball that was in row 1 and is now falling into
    // row 0.
    auto* ball = Ball(0, 3);
    float highest = -1.0f;
    // Skips the first part of the fall, where the ball is high up simply because it has not
    // arrived; the frames after it hold the bounce.
    Seconds(0.19);
    for (int frame = 0; frame < 12; ++frame)
    {
        Frames(1);
        highest = std::max(highest, ball->Rect().anchoredPosition().y);
    }
    // Measured from the ball's resting place at 0, so the bounce lifts it by about 16 units.
    EXPECT_NEAR(highest, 16.0f, 0.5f);
}

// Nothing lies above the gap, so no ball has to land first and the 0.26 s wait falls away. The new
// ball is still missing right after FillBoard and is there one frame later.
TEST_F(BallsGeneratorTest, RemovingTheTopBallDropsOneNewBallWithoutWaiting)
{
    Build(6, 6);
    RecordEnds();
    auto* below = Ball(4, 2);
    generator().DestroyBallAt(5, 2);
    generator().FillBoard();
    EXPECT_EQ(Ball(5, 2), nullptr);
    Frames(1);
    ASSERT_NE(Ball(5, 2), nullptr);
    EXPECT_EQ(Ball(4, 2), below);
    EXPECT_NEAR(Ball(5, 2)->Rect().anchoredPosition().y, 5.0f * Ball(5, 2)->Rect().Size().y, 1e-3f);
    ASSERT_TRUE(RunUntilRest());
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsGeneratorTest, AnEmptiedColumnIsRefilledBottomToTop)
{
    Build(6, 6);
    std::set<Gameplay::BallController*> old;
    for (int row = 0; row < 6; ++row)
    {
        old.insert(Ball(row, 1));
        generator().DestroyBallAt(row, 1);
    }
    generator().FillBoard();
    Frames(1);
    for (int row = 0; row < 6; ++row)
    {
        auto* ball = Ball(row, 1);
        ASSERT_NE(ball, nullptr);
        // The row sets the height: the ball for row 0 starts in its place, the one for row 5
        // starts five ball heights up. They therefore keep their order while falling.
        EXPECT_NEAR(ball->Rect().anchoredPosition().y, static_cast<float>(row) * ball->Rect().Size().y,
                    1e-3f);
    }
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsGeneratorTest, ASpecialBallReachingTheBottomIsCollectedAndItsColumnRefilled)
{
    Build(6, 6);
    PaintNoChains();
    // Placed one row above the bottom, so that removing the ball below is enough to bring it down
    // to row 0.
    board.balls->SetBallConfig(1, 2, balls.special);
    auto* special = Ball(1, 2);
    RecordEnds();
    std::vector<Gameplay::BallController*> collected;
    auto connection = generator().OnSpecialBallCollectd.Subscribe(
        [&](auto* ball)
        {
            collected.push_back(ball);
            EXPECT_TRUE(ball->gameObject().activeSelf()); // raised before it leaves
        });
    generator().DestroyBallAt(0, 2);
    generator().FillBoard();
    // The special ball is in row 0 of the table at once, but it is collected only later, while the
    // frames run.
    EXPECT_EQ(Ball(0, 2), special);
    ASSERT_TRUE(RunUntilRest());
    ASSERT_EQ(collected, (std::vector<Gameplay::BallController*>{special}));
    // Gone from the bottom, possibly back on top as an ordinary ball.
    EXPECT_TRUE(!special->gameObject().activeSelf() || special->BallData().Type() != BallType::Special);
    // Only the routine started for the special ball's gap ends the move.
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(IsFullAndAtRest());
    EXPECT_NE(Kind(0, 2), BallType::Special);
}

// The setter raises its event even if the value does not change: two calls with false on a resting
// board give two end events. Listeners must be ready for repeated ends.
TEST_F(BallsGeneratorTest, IsAnimatingRaisesItsEventOnEverySet)
{
    Build(3, 3);
    int begins = 0;
    int endsCount = 0;
    // The connections are held in locals because the subscriptions have to last until the checks.
    auto a = generator().OnFillAnimationBegin.Subscribe([&] { ++begins; });
    auto b = generator().OnFillAnimationEnd.Subscribe([&] { ++endsCount; });
    generator().SetIsAnimating(false);
    generator().SetIsAnimating(false);
    generator().SetIsAnimating(true);
    EXPECT_EQ(endsCount, 2);
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(generator().IsAnimating());
}

TEST_F(BallsGeneratorTest, ClearAndGenerateReuseTheSameBallObjects)
{
    Build(4, 5);
    int made = 0;
    // Subscribed after the board is built, so only balls made from here on are counted.
    auto connection = board.pool->OnBallMade.Subscribe([&](auto*) { ++made; });
    // A copy in a set: ClearAllBalls empties the generator's own lists, and the order in which
    // balls come back from the pool does not matter.
    std::set<Gameplay::BallController*> before(generator().BallControllers().begin(),
                                               generator().BallControllers().end());
    generator().ClearAllBalls();
    EXPECT_TRUE(generator().GridBallControllers().empty());
    EXPECT_TRUE(generator().BallControllers().empty());
    for (auto* ball : before)
    {
        EXPECT_FALSE(ball->gameObject().activeSelf());
    }
    generator().Generate();
    std::set<Gameplay::BallController*> after(generator().BallControllers().begin(),
                                              generator().BallControllers().end());
    // The same 20 objects must return for the 4 by 5 board, with none made anew.
    EXPECT_EQ(before, after);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsGeneratorTest, CellsOutsideTheGridAreIgnored)
{
    Build(3, 3);
    // Covers both ends of each range: -1 lies just before the first index and 3 just past the last
    // one on a 3 by 3 board. The calls must leave the board as it was.
    generator().RemoveBall(-1, 0);
    generator().RemoveBall(0, 3);
    generator().DestroyBallAt(3, 0);
    generator().DestroyBallAt(0, -1);
    EXPECT_TRUE(IsFullAndAtRest());
}

} // namespace
