/*
 * Drives the classic mode without a board or screen and counts its win and loss events. A move has
 * two halves: CollectBalls adds to the count and uses a move, then CompleteMove, called once per
 * refilled column, decides on the counters as they stand. One move can therefore report its
 * outcome several times unless a listener ends the game in between.
 */
#include "play/ClassicGame.h"
#include "levels/ClassicCollectionData.h"
#include "levels/ClassicGameData.h"
#include "levels/TimeCollectionData.h"
#include "levels/TimeGameData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Gameplay::ClassicGame;
using Model::ClassicCollectionData;
using Model::ClassicGameData;

struct Outcomes
{
    int wins = 0;
    int losses = 0;
};

// The connections are members, so the counters keep listening for the whole test.
class ClassicGameTest : public ::testing::Test
{
protected:
    ClassicGameTest()
    {
        _won = game.OnGameComplete.Subscribe([this] { ++outcomes.wins; });
        _lost = game.OnGameLost.Subscribe([this] { ++outcomes.losses; });
    }

    void Load(int target, int moves)
    {
        game.LoadData(std::make_unique<ClassicGameData>(Model::GameType::Classic, target, moves));
        game.StartGame();
    }

    // Needs a loaded record: GameData() is null before loading and after CompleteGame, and the
    // result is dereferenced here.
    const ClassicGameData& Data() const { return dynamic_cast<const ClassicGameData&>(*game.GameData()); }

    // One move: its collection (if any), then one CompleteMove per refilled column.
    void Move(int balls, int columns = 1)
    {
        // A bomb move passes 0 balls. It skips the collection, so no move is used, but the columns
        // still report their end.
        if (balls > 0)
        {
            ClassicCollectionData collection(balls);
            game.CollectBalls(&collection);
        }
        for (int i = 0; i < columns; ++i)
        {
            game.CompleteMove();
        }
    }

    ClassicGame game;
    Outcomes outcomes;

private:
    Engine::ScopedConnection _won;
    Engine::ScopedConnection _lost;
};

struct ClassicCase
{
    const char* name;
    int target;
    int moves;
    std::vector<int> chains; // balls per move; 0 is a bomb move
    int wins;
    int losses;
    int currentTarget;
    int movesLeft;
};

class ClassicGameCases : public ClassicGameTest, public ::testing::WithParamInterface<ClassicCase>
{
};

TEST_P(ClassicGameCases, DecidesEachMoveOnTheCurrentCounters)
{
    const ClassicCase& c = GetParam();
    Load(c.target, c.moves);
    for (int balls : c.chains)
    {
        Move(balls);
    }
    EXPECT_EQ(outcomes.wins, c.wins);
    EXPECT_EQ(outcomes.losses, c.losses);
    ASSERT_NE(game.GameData(), nullptr);
    EXPECT_EQ(Data().currentTarget, c.currentTarget);
    EXPECT_EQ(Data().movesCount, c.movesLeft);
}

// In the overshoot case 3 + 4 = 7 is cut to the target of 5, with 3 - 2 = 1 move left. In
// BombCostsNoMove two of the three moves collect, so 6 balls are counted and 1 move is left.
INSTANTIATE_TEST_SUITE_P(
    Moves, ClassicGameCases,
    ::testing::Values(ClassicCase{"ExactTargetOnTheLastMoveWins", 6, 2, {3, 3}, 1, 0, 6, 0},
                      ClassicCase{"OvershootIsClampedToTheTarget", 5, 3, {3, 4}, 1, 0, 5, 1},
                      ClassicCase{"LastMoveShortOfTheTargetLoses", 10, 2, {3, 3}, 0, 1, 6, 0},
                      ClassicCase{"BombBeforeAnyChainDecidesNothing", 5, 1, {0, 0}, 0, 0, 0, 1},
                      ClassicCase{"BombCostsNoMove", 10, 3, {3, 0, 3}, 0, 0, 6, 1},
                      ClassicCase{"MovesBelowZeroReadAsZeroOnLoss", 10, 0, {2}, 0, 1, 2, 0}),
    [](const ::testing::TestParamInfo<ClassicCase>& info) { return std::string(info.param.name); });

TEST_F(ClassicGameTest, ALosingMoveInThreeColumnsLosesThreeTimes)
{
    Load(10, 1);
    Move(3, 3);
    // The record stays after a loss, so each of the three CompleteMove calls finds no moves left
    // and 3 of 10 balls.
    EXPECT_EQ(outcomes.losses, 3);
    EXPECT_EQ(outcomes.wins, 0);
}

TEST_F(ClassicGameTest, AWinningMoveInThreeColumnsWinsOnceWhenTheControllerEndsTheGame)
{
    // The controller answers a win with CompleteGame, so the later columns find no record.
    Engine::ScopedConnection complete = game.OnGameComplete.Subscribe([this] { game.CompleteGame(); });
    Load(3, 5);
    Move(3, 3);
    EXPECT_EQ(outcomes.wins, 1);
    EXPECT_EQ(game.GameData(), nullptr);
}

// A record of the wrong kind is refused both on loading and on collecting, and leaves the counters
// alone. A collection that fits returns the game's own record.
TEST_F(ClassicGameTest, IgnoresRecordsOfAnotherMode)
{
    Model::TimeCollectionData timeCollection(4);
    EXPECT_EQ(game.CollectBalls(&timeCollection), nullptr) << "no level loaded";

    game.LoadData(std::make_unique<Model::TimeGameData>(Model::GameType::TimeChallenge, 5, 30));
    EXPECT_EQ(game.GameData(), nullptr);

    Load(5, 3);
    EXPECT_EQ(game.CollectBalls(&timeCollection), nullptr);
    EXPECT_EQ(game.CollectBalls(nullptr), nullptr);
    EXPECT_EQ(Data().currentTarget, 0);
    EXPECT_EQ(Data().movesCount, 3);

    ClassicCollectionData own(2);
    EXPECT_EQ(game.CollectBalls(&own), game.GameData());
}

TEST_F(ClassicGameTest, LoadingResetsTheCollectedCount)
{
    auto data = std::make_unique<ClassicGameData>(Model::GameType::Classic, 5, 3);
    // A count left over in the record must not give the new game a head start of 4 balls.
    data->currentTarget = 4;
    game.LoadData(std::move(data));
    EXPECT_EQ(Data().currentTarget, 0);
    EXPECT_EQ(game.Type(), Model::GameType::Classic);
}

} // namespace
