/*
 * Checks what the board does when it rests with no two balls to chain. Each test paints such a
 * board and calls CompleteMove, which leaves a check waiting; a later frame carries it out once no
 * selection is held. The balls then belong to their new cells at once and only their pictures fly
 * there, during which IsShuffling is true. The captured log tells how often a reshuffle or a
 * hopeless board was announced.
 */
#include "support/BoardFixture.h"

#include "board/BallsSelector.h"
#include "board/BoardShuffler.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

class BoardReshuffleTest : public BoardFixture
{
protected:
    // Lists the cells row by row from row 0, the order HasMove expects. Each is marked movable,
    // even a fixed ball, which is harmless here because a fixed ball can be part of a move too.
    std::vector<Gameplay::BoardShuffler::Cell> Cells()
    {
        std::vector<Gameplay::BoardShuffler::Cell> cells;
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                cells.push_back({Kind(row, column), true});
            }
        }
        return cells;
    }

    std::map<Model::BallType, int> KindCounts()
    {
        std::map<Model::BallType, int> counts;
        for (const auto& cell : Cells())
        {
            ++counts[cell.type];
        }
        return counts;
    }

    // Compares the whole text, so a line that merely contains it does not count.
    int LinesSaying(const char* text) const
    {
        return static_cast<int>(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                                              [&](const Engine::LogLine& line)
                                              { return line.text == text; }));
    }

    /** a board with no move that has just come to rest, as after a refill */
    void ComeToRestWithNoMove()
    {
        PaintNoChains();
        // Proves the starting point, or a later reshuffle would mean nothing. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_FALSE(Gameplay::BoardShuffler::HasMove(Cells(), Columns()));
        board.balls->CompleteMove();
    }

    Engine::LogCapture capture;
};

TEST_F(BoardReshuffleTest, ABoardAtRestWithNoMoveIsReshuffledWithTheSameBallsAndNoMoveReported)
{
    BuildBoard();
    int moves = 0;
    auto connection = board.balls->OnMoveComplete.Subscribe([&] { ++moves; });
    ComeToRestWithNoMove();
    // Drops anything counted while the board was set up, so the final zero speaks of the reshuffle
    // alone.
    moves = 0;
    const auto before = KindCounts();
    auto* fixed = Ball(2, 3);
    // Fixed before the frame that makes the plan; the same ball object and kind must still be
    // there afterwards.
    board.balls->SetBallFixed(2, 3);
    const Model::BallType fixedKind = Kind(2, 3);

    Frames(1);
    EXPECT_EQ(LinesSaying(Managers::BallsManager::kShuffledLine), 1);
    EXPECT_TRUE(board.balls->IsShuffling());
    EXPECT_TRUE(Gameplay::BoardShuffler::HasMove(Cells(), Columns()));
    EXPECT_EQ(KindCounts(), before);
    EXPECT_EQ(Ball(2, 3), fixed);
    EXPECT_EQ(Kind(2, 3), fixedKind);
    // A moved ball knows its new cell at once and is still shown on its way there.
    bool someMoving = false;
    for (int row = 0; row < Rows(); ++row)
    {
        for (int column = 0; column < Columns(); ++column)
        {
            EXPECT_EQ(Ball(row, column)->BallData().Row(), row);
            EXPECT_EQ(Ball(row, column)->BallData().Column(), column);
            // A ball at rest has the anchored position zero in its cell, so any other value means
            // it is still on its way.
            someMoving = someMoving || Ball(row, column)->Rect().anchoredPosition() != Engine::Vector2{};
        }
    }
    EXPECT_TRUE(someMoving);

    // The extra 0.05 seconds carry the clock safely past the end of the flight.
    Seconds(Managers::BallsManager::kShuffleDuration + 0.05);
    EXPECT_FALSE(board.balls->IsShuffling());
    EXPECT_TRUE(IsFullAndAtRest());
    EXPECT_EQ(moves, 0);
    // Once a move exists, nothing more happens.
    Seconds(1.0);
    EXPECT_EQ(LinesSaying(Managers::BallsManager::kShuffledLine), 1);
}

TEST_F(BoardReshuffleTest, TouchesWhileTheBallsFlyAreDropped)
{
    BuildBoard();
    ComeToRestWithNoMove();
    Frames(1);
    ASSERT_TRUE(board.balls->IsShuffling());
    Press(0, 0);
    Move(0, 1);
    EXPECT_EQ(board.balls->Selector()->SelectedCount(), 0);
    Release();
}

TEST_F(BoardReshuffleTest, ABoardNoReshuffleCanHelpSaysSoOnceAndIsLeftAlone)
{
    BuildBoard();
    // Special balls everywhere but one cell: no arrangement and no new colour can make a pair.
    for (int row = 0; row < Rows(); ++row)
    {
        for (int column = 0; column < Columns(); ++column)
        {
            board.balls->SetBallConfig(
                row, column, row == 3 && column == 3 ? ConfigOf(Model::BallType::Red) : balls.special);
        }
    }
    board.balls->CompleteMove();
    // Many frames pass in two seconds, so a single line shows that the check is not repeated on
    // each of them.
    Seconds(2.0);
    EXPECT_EQ(LinesSaying(Managers::BallsManager::kNoMoveLine), 1);
    EXPECT_EQ(LinesSaying(Managers::BallsManager::kShuffledLine), 0);
    EXPECT_FALSE(board.balls->IsShuffling());
}

TEST_F(BoardReshuffleTest, AWaitingCheckWaitsForTheFingerToLift)
{
    BuildBoard();
    ComeToRestWithNoMove();
    // A press on a board with no move starts a selection of one ball; the board stays until it ends.
    Press(0, 0);
    // The check stays pending for as long as the ball is selected, and the first frame after the
    // release runs it.
    Frames(2);
    EXPECT_EQ(LinesSaying(Managers::BallsManager::kShuffledLine), 0);
    Release();
    Frames(1);
    EXPECT_EQ(LinesSaying(Managers::BallsManager::kShuffledLine), 1);
}

} // namespace
