#include "support/GameSceneFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/LessonFlow.h"
#include "ui/GameView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using Cells = std::vector<std::pair<int, int>>;

/** A lesson of one chain step of four and one loop step round a square, on a board of one colour. */
class LessonFlowTest : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
            {"ball": "Red", "localizationKey": "tutorial_chain", "animationType": "Moving",
             "ballsPos": [[1, 1], [1, 2], [1, 3], [1, 4]]},
            {"ball": "Red", "localizationKey": "tutorial_loop", "animationType": "Moving",
             "ballsPos": [[3, 2], [3, 3], [4, 3], [4, 2], [3, 2]]}]}])");
        WriteLevels(R"([{"moves": 20, "target": 90}])");
    }

    UISystem::GameView& View() { return *controller->gameView(); }
    std::string Instruction() { return View().parts().m_TutorialText.text(); }
    bool HandShown() { return View().parts().m_TutorialHand.activeInHierarchy(); }

    /** the chain step done, and the board settled on the loop step */
    void DoChainStep()
    {
        Chain({{1, 1}, {1, 2}, {1, 3}, {1, 4}});
        Settle();
        Frames(2);
        ASSERT_EQ(controller->TutorialIndex(), 1);
    }
};

} // namespace

TEST_F(LessonFlowTest, AChainShorterThanTheStepSaysHowManyItAsksForThenTheStepIsShownAgain)
{
    Start();
    ASSERT_EQ(Instruction(), "Connect the red balls!");
    for (const Cells& drawn : {Cells{{1, 1}, {1, 2}}, Cells{{1, 2}, {1, 3}, {1, 4}}})
    {
        SCOPED_TRACE(drawn.size());
        Chain(drawn);
        Frames(2);
        EXPECT_EQ(controller->TutorialIndex(), 0);
        EXPECT_EQ(Classic()->movesCount, 20) << "a refused chain spends no move";
        EXPECT_EQ(Classic()->currentTarget, 0);
        EXPECT_EQ(Instruction(), "Connect all 4 balls!");
        EXPECT_TRUE(View().parts().m_TutorialPanel.gameObject().activeInHierarchy());

        Seconds(Gameplay::LessonFlow::kHintSeconds + 0.2);
        EXPECT_EQ(Instruction(), "Connect the red balls!");
        EXPECT_TRUE(HandShown());
    }
    // The step is still the one to do, and doing it moves on.
    DoChainStep();
    EXPECT_EQ(Classic()->currentTarget, 4);
}

TEST_F(LessonFlowTest, ALoopStepIsDoneOnlyByClosingItsLoop)
{
    Start();
    DoChainStep();
    ASSERT_EQ(Instruction(), "Draw a loop: end on the first red ball!");

    // All four balls, but the finger lets go before it comes back to the first.
    Chain({{3, 2}, {3, 3}, {4, 3}, {4, 2}});
    Frames(2);
    EXPECT_EQ(controller->TutorialIndex(), 1);
    EXPECT_EQ(Classic()->currentTarget, 4);
    EXPECT_EQ(Instruction(), "Almost! Go back to the first ball to close the loop!");
    Chain({{3, 2}, {3, 3}});
    Frames(2);
    EXPECT_EQ(Instruction(), "Connect all 4 balls!");

    Chain({{3, 2}, {3, 3}, {4, 3}, {4, 2}, {3, 2}});
    Seconds(0.3);
    Settle();
    Frames(2);
    EXPECT_EQ(Classic()->currentTarget, 8);
    EXPECT_EQ(Classic()->movesCount, 18);
    EXPECT_FALSE(View().shownTutorial().has_value());
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
}

TEST_F(LessonFlowTest, AHintLeftWhenTheStepIsDoneDoesNotBringTheStepBack)
{
    Start();
    Chain({{1, 1}, {1, 2}});
    Frames(2);
    ASSERT_EQ(Instruction(), "Connect all 4 balls!");
    DoChainStep();
    Seconds(Gameplay::LessonFlow::kHintSeconds + 0.2);
    // Still the loop step's own text and hand, not the chain step shown again over it.
    ASSERT_TRUE(View().shownTutorial().has_value());
    EXPECT_EQ(View().shownTutorial()->LocalizationKey(), "tutorial_loop");
    EXPECT_EQ(controller->TutorialIndex(), 1);
}
