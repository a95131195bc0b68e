/*
 * Starts the whole game scene with chosen safe-area insets and measures where the top strip, the
 * bottom strip and the board end up. Insets are given either before the start or while the scene
 * runs, and both paths must lead to a matching layout. Positions are read anew from the live
 * objects at each check, so a test can change the insets and measure again.
 */
#include "app/BoardAreaFitter.h"

#include "support/GameSceneFixture.h"
#include "ui/GameView.h"

#include <gtest/gtest.h>

namespace
{

struct Extent
{
    float bottom;
    float top;
};

// Corner 0 supplies the lower edge and corner 1 the upper one. World corners include scaling, so a
// shrunk board reports its visible height.
Extent Vertical(const Engine::GameObject& object)
{
    Engine::Vector2 corners[4];
    object.rectTransform().GetWorldCorners(corners);
    return {corners[0].y, corners[1].y};
}

/** The whole scene in a 1080 x 1920 window, so window pixels are canvas units. */
class BoardAreaFitterTest : public GameSceneFixture
{
protected:
    // Level data and insets must be in place before Start, so that the first layout already sees
    // them. The view and board pointers are null until this has run, and they only borrow objects
    // the scene owns.
    void StartWith(Engine::ScreenInsets insets)
    {
        WriteLevels(R"([{"moves": 5, "target": 50}])");
        WriteData("LevelConfigs.json", "[]");
        runtime.screen().SimulateInsets(insets);
        Start();
        view = controller->gameView();
        ASSERT_NE(view, nullptr);
        board = runtime.canvas().Find("BoardArea");
        ASSERT_NE(board, nullptr);
    }

    Extent Top() { return Vertical(view->parts().m_TopPanel); }
    Extent Bottom() { return Vertical(*view->gameObject().Find("BottomPanel")); }
    Extent Board() { return Vertical(*board); }

    UISystem::GameView* view = nullptr;
    Engine::GameObject* board = nullptr;
};

} // namespace

TEST_F(BoardAreaFitterTest, WithTheWholeScreenSafeTheStripsSitAtTheEdgesAndTheBoardKeepsItsSize)
{
    StartWith({});
    EXPECT_FLOAT_EQ(Top().top, 1920.0f);
    EXPECT_FLOAT_EQ(Bottom().bottom, 0.0f);
    // From 340 to 1540 the board is 1200 units high, its full size at scale 1.
    EXPECT_FLOAT_EQ(Board().bottom, 340.0f);
    EXPECT_FLOAT_EQ(Board().top, 1540.0f);
}

TEST_F(BoardAreaFitterTest, ANotchAndAHomeBarPushTheStripsInAndTheBoardShrinksBetweenThem)
{
    // The first inset is the top one and the second the bottom one, as the two strip checks below
    // show.
    StartWith({88.0f, 60.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Top().top, 1920.0f - 88.0f);
    EXPECT_FLOAT_EQ(Bottom().bottom, 60.0f);
    EXPECT_NEAR(Board().top, Top().bottom, 0.01f) << "the board ends where the top strip begins";
    // The board keeps its distance of 340 from the safe bottom edge, so it starts at 400. The
    // tolerance absorbs rounding from the scaling.
    EXPECT_NEAR(Board().bottom, 60.0f + 340.0f, 0.01f);
    EXPECT_LT(board->rectTransform().localScale().x, 1.0f);
}

TEST_F(BoardAreaFitterTest, ChangedInsetsApplyAtOnceToTheOpenScreenAndTheBoard)
{
    StartWith({});
    runtime.screen().SimulateInsets({120.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Top().top, 1800.0f);
    EXPECT_NEAR(Board().top, Top().bottom, 0.01f);
    // Clearing the insets must bring back the exact full size, so a fit may not build on the scale
    // left by the previous one.
    runtime.screen().SimulateInsets({});
    EXPECT_FLOAT_EQ(Top().top, 1920.0f);
    EXPECT_FLOAT_EQ(Board().top, 1540.0f);
    EXPECT_FLOAT_EQ(board->rectTransform().localScale().x, 1.0f);
}

TEST_F(BoardAreaFitterTest, TheBoardStillTakesChainsWhenShrunk)
{
    StartWith({88.0f, 60.0f, 0.0f, 0.0f});
    // The insets are those that gave a scale below 1 above; three linked cells must still count as
    // 3 towards the target.
    Chain({{0, 0}, {0, 1}, {0, 2}});
    Settle();
    EXPECT_EQ(Classic()->currentTarget, 3);
}
