/*
 * Checks the colour mode, which counts down a number per target colour instead of counting up to
 * one total. Load builds a level and hands its target list to the game's record, Move collects
 * balls and ends the move, and the win and loss counters show what CompleteMove decided. The
 * record works on its own countdown, so the level's list can serve again for a replay.
 */
#include "play/ColorGame.h"
#include "levels/ClassicCollectionData.h"
#include "levels/ColorCollectionData.h"
#include "levels/ColorGameData.h"
#include "levels/ColorLevelData.h"

#include <gtest/gtest.h>

namespace
{

using Gameplay::ColorGame;
using Model::BallCounts;
using Model::BallType;
using Model::ColorCollectionData;
using Model::ColorGameData;

class ColorGameTest : public ::testing::Test
{
protected:
    ColorGameTest()
    {
        _won = game.OnGameComplete.Subscribe([this] { ++wins; });
        _lost = game.OnGameLost.Subscribe([this] { ++losses; });
    }

    // The level is kept in a member because tests compare its target list with the record after
    // play.
    void Load(BallCounts targets, int moves)
    {
        level = std::make_unique<Model::ColorLevelData>(moves, std::move(targets));
        game.LoadData(std::make_unique<ColorGameData>(Model::GameType::ColorChallenge, level->SharedTarget(),
                                                      level->Moves()));
    }

    // Stands for a move that refills a single column; tests that need further columns call
    // CompleteMove again.
    void Move(BallCounts collected)
    {
        ColorCollectionData collection(std::move(collected));
        game.CollectBalls(&collection);
        game.CompleteMove();
    }

    const ColorGameData& Data() const { return dynamic_cast<const ColorGameData&>(*game.GameData()); }

    ColorGame game;
    std::unique_ptr<Model::ColorLevelData> level;
    int wins = 0;
    int losses = 0;

private:
    Engine::ScopedConnection _won;
    Engine::ScopedConnection _lost;
};

TEST_F(ColorGameTest, CountsDownEachTargetColourWithoutGoingBelowZero)
{
    Load({{BallType::Red, 5}, {BallType::Blue, 3}}, 5);
    Move({{BallType::Red, 2}, {BallType::Blue, 7}});
    // Red goes from 5 to 3. Blue would go from 3 to -4 and stops at 0, and the colour stays in the
    // list.
    EXPECT_EQ(Data().currentTarget, (BallCounts{{BallType::Red, 3}, {BallType::Blue, 0}}));
    EXPECT_EQ(Data().movesCount, 4);
    EXPECT_EQ(wins + losses, 0);
}

TEST_F(ColorGameTest, AColourThatIsNoTargetUsesAMoveAndChangesNoCount)
{
    Load({{BallType::Red, 5}}, 5);
    Move({{BallType::Green, 4}});
    EXPECT_EQ(Data().currentTarget, (BallCounts{{BallType::Red, 5}}));
    EXPECT_EQ(Data().movesCount, 4);
}

TEST_F(ColorGameTest, WinsWhenEveryColourIsCollected)
{
    Load({{BallType::Red, 2}, {BallType::Blue, 2}}, 5);
    Move({{BallType::Red, 2}});
    EXPECT_EQ(wins, 0);
    Move({{BallType::Blue, 3}});
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

TEST_F(ColorGameTest, ALevelWithoutTargetsIsWonAtTheEndOfItsFirstMove)
{
    Load({}, 5);
    // With no colour left to collect the win condition already holds, even though nothing was
    // collected.
    game.CompleteMove();
    EXPECT_EQ(wins, 1);
}

TEST_F(ColorGameTest, LosesWhenAColourIsLeftAndTheMovesAreGone)
{
    Load({{BallType::Red, 9}}, 1);
    Move({{BallType::Red, 2}});
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Data().movesCount, 0);
    // The record stays after a loss, so every further column of the move loses again.
    game.CompleteMove();
    EXPECT_EQ(losses, 2);
}

TEST_F(ColorGameTest, TheLevelsTargetsStayAsAuthored)
{
    Load({{BallType::Red, 3}}, 5);
    Move({{BallType::Red, 3}});
    EXPECT_EQ(level->Target(), (BallCounts{{BallType::Red, 3}}));
    // Comparing addresses shows that the record shares the level's list instead of copying it. The
    // countdown happens in currentTarget, which is why the authored 3 is still there after the
    // win.
    EXPECT_EQ(Data().targets.get(), &level->Target());

    // Replaying the level starts again from the authored targets.
    game.LoadData(std::make_unique<ColorGameData>(Model::GameType::ColorChallenge, level->SharedTarget(), 5));
    EXPECT_EQ(Data().currentTarget, (BallCounts{{BallType::Red, 3}}));
}

TEST_F(ColorGameTest, IgnoresRecordsOfAnotherMode)
{
    Load({{BallType::Red, 3}}, 5);
    Model::ClassicCollectionData classic(3);
    // A refused collection returns null and costs no move, unlike a colour collection that holds
    // no target colour.
    EXPECT_EQ(game.CollectBalls(&classic), nullptr);
    EXPECT_EQ(Data().movesCount, 5);
    EXPECT_EQ(Data().currentTarget, (BallCounts{{BallType::Red, 3}}));
}

TEST_F(ColorGameTest, AWinClearsTheRecordSoLaterColumnsDecideNothing)
{
    // Ending the game inside the win event removes the record. Move makes the first CompleteMove
    // call, and the two after it find nothing to decide, so the win count stays at 1.
    Engine::ScopedConnection complete = game.OnGameComplete.Subscribe([this] { game.CompleteGame(); });
    Load({{BallType::Red, 2}}, 5);
    Move({{BallType::Red, 2}});
    game.CompleteMove();
    game.CompleteMove();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(game.GameData(), nullptr);
}

} // namespace
