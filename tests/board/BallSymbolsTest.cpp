/*
 * Checks the shapes that can be drawn on the balls as an aid besides colour, on a full board from
 * the fixture. The choice travels from SetShown or the stored preference to the balls, including
 * those that were in the pool when it changed. ExpectBoardShows compares the whole board with the
 * sprite of each ball's present kind, so it is called only when the cells are filled.
 */
#include "support/BoardFixture.h"

#include "board/BallSymbols.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class BallSymbolsTest : public BoardFixture
{
protected:
    // Dereferences the ball, its child and the image without checks, so the cell must hold a ball.
    const Engine::Image& Symbol(int row, int column)
    {
        return *Ball(row, column)->gameObject().Find("Symbol")->GetComponent<Engine::Image>();
    }

    /** every ball on the board shows its kind's shape when `shown`, none otherwise */
    void ExpectBoardShows(bool shown)
    {
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                // The special kind has an empty sprite name, so such a ball must show no symbol
                // even while the shapes are on.
                const std::string sprite(Gameplay::BallSymbols::SpriteOf(Kind(row, column)));
                EXPECT_EQ(Ball(row, column)->IsSymbolShown(), shown && !sprite.empty())
                    << row << " " << column;
                if (shown && !sprite.empty())
                {
                    EXPECT_EQ(Symbol(row, column).sprite(), sprite) << row << " " << column;
                }
            }
        }
    }
};

TEST_F(BallSymbolsTest, OffUntilThePlayerTurnsThemOnAndThenKeptInThePreferences)
{
    BuildBoard();
    EXPECT_FALSE(board.symbols->IsShown());
    ExpectBoardShows(false);

    board.symbols->SetShown(true);
    ExpectBoardShows(true);
    // A second Preferences object reads the file from disk, which shows that SetShown saved the
    // choice and did not just keep it in memory. The fallback of -1 tells "never stored" from a
    // stored 0.
    Engine::Preferences stored(persistentPath / "prefs.json");
    stored.Load();
    EXPECT_EQ(stored.GetInt(Gameplay::BallSymbols::kPreferenceKey, -1), 1);

    board.symbols->SetShown(false);
    ExpectBoardShows(false);
    stored.Load();
    EXPECT_EQ(stored.GetInt(Gameplay::BallSymbols::kPreferenceKey, -1), 0);
}

TEST_F(BallSymbolsTest, AStoredChoiceShowsOnTheFirstBoard)
{
    // Must come before BuildBoard, since the test is about a board that finds the choice already
    // stored.
    runtime.preferences().SetInt(Gameplay::BallSymbols::kPreferenceKey, 1);
    BuildBoard();
    EXPECT_TRUE(board.symbols->IsShown());
    ExpectBoardShows(true);
}

TEST_F(BallSymbolsTest, BallsThatComeBackFromThePoolAndBallsThatChangeKindShowTheChoice)
{
    BuildBoard();
    // Turned on while some balls wait in the pool: the refill takes those and must show their shapes.
    Paint({"RRRRRR"});
    // Four balls of the top row go to the pool before the shapes are switched on, so switching
    // cannot reach them through the board.
    Chain({{Rows() - 1, 0}, {Rows() - 1, 1}, {Rows() - 1, 2}, {Rows() - 1, 3}});
    board.symbols->SetShown(true);
    ASSERT_TRUE(RunUntilRest());
    ExpectBoardShows(true);

    // A ball turned special drops its shape; turned back, it shows the new kind's.
    Paint({"SB"});
    // Paint with a single row changes the top row, which is why the checks look at Rows() - 1.
    EXPECT_FALSE(Ball(Rows() - 1, 0)->IsSymbolShown());
    EXPECT_EQ(Symbol(Rows() - 1, 1).sprite(), Gameplay::BallSymbols::SpriteOf(Model::BallType::Blue));
    Paint({"G"});
    EXPECT_TRUE(Ball(Rows() - 1, 0)->IsSymbolShown());
    EXPECT_EQ(Symbol(Rows() - 1, 0).sprite(), Gameplay::BallSymbols::SpriteOf(Model::BallType::Green));
}

TEST_F(BallSymbolsTest, TheShapeIsDrawnOverTheBallAndUnderTheDimmingVeil)
{
    BuildBoard();
    const Engine::GameObject& ball = Ball(0, 0)->gameObject();
    // Siblings are drawn in index order, so the lower index lies underneath and the veil dims the
    // shape too.
    EXPECT_LT(ball.Find("Symbol")->GetSiblingIndex(), ball.Find("NonInactiveOverlay")->GetSiblingIndex());
}

} // namespace
