/*
 * Checks, on a freshly built board, that the controller and the save record agree on the bomb
 * count, that the bomb can be armed and disarmed, and that ends of move are passed on. The counts
 * assume the 15 bombs of the starting record.
 */
#include "board/BoardFixture.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace
{

class GameplayControllerTest : public BoardFixture
{
protected:
    void SetUp() override { BuildBoard(); }
};

TEST_F(GameplayControllerTest, TakesItsBombsFromTheSaveRecordAndCopiesEveryChangeBack)
{
    EXPECT_EQ(controller->CurrentBombsCount(), 15);
    controller->AddBombs(2);
    EXPECT_EQ(gameManager->DataManager()->Data().BombsCount(), 17);
    controller->OnBombUsed();
    EXPECT_EQ(controller->CurrentBombsCount(), 16);
    EXPECT_EQ(gameManager->DataManager()->Data().BombsCount(), 16);
}

TEST_F(GameplayControllerTest, WithoutBombsTheBombButtonAndASpentBombDoNothing)
{
    // Adding the negated count brings 15 down to 0; the use that follows must leave 0 and not -1.
    controller->AddBombs(-controller->CurrentBombsCount());
    controller->UseBomb();
    EXPECT_FALSE(board.balls->IsBombSelected());
    controller->OnBombUsed();
    EXPECT_EQ(controller->CurrentBombsCount(), 0);
}

TEST_F(GameplayControllerTest, TheBKeyArmsAndDisarmsTheBomb)
{
    runtime.input().QueueKey(Engine::Key::B);
    Frames(1);
    EXPECT_TRUE(board.balls->IsBombSelected());
    runtime.input().QueueKey(Engine::Key::B);
    Frames(1);
    EXPECT_FALSE(board.balls->IsBombSelected());
}

TEST_F(GameplayControllerTest, RelaysEveryEndOfMoveOfTheBoard)
{
    int moves = 0;
    auto connection = controller->OnMoveComplete.Subscribe([&] { ++moves; });
    Paint({"RRGBGB"});
    Chain({{6, 0}, {6, 1}});
    ASSERT_TRUE(RunUntilRest());
    // One chain is expected to give two events, so a subscriber cannot take events for chains.
    EXPECT_EQ(moves, 2);
}

TEST_F(GameplayControllerTest, ABlastSpendsOneBomb)
{
    controller->UseBomb();
    Tap(3, 3);
    EXPECT_EQ(controller->CurrentBombsCount(), 14);
    EXPECT_FALSE(board.balls->IsBombSelected());
}

} // namespace
