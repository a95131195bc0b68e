/*
 * Plays levels through the game scene to pin down when the goal card opens, what it says and how
 * it closes. Level data has to be written before Start, which builds the scene from it; after that
 * the tests draw chains, let time pass and read the open pop-ups. A card seen for a mode is stored
 * as 1 in prefs.json, so the same mode stays quiet later, and the checks read both the running
 * preferences and the file.
 */
#include "support/GameSceneFixture.h"

#include "engine/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/TimeGameData.h"
#include "play/GoalCards.h"
#include "ui/GoalCardPopUp.h"
#include "ui/PopUpTemplates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using Model::GameType;

class GoalCardsTest : public GameSceneFixture
{
protected:
    /** a player who has seen no goal card yet */
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // An empty object holds no seen flag, so the first card of every mode is still due.
        std::ofstream(persistentPath / "prefs.json") << "{}";
    }

    // Compares with the whole list, so a second pop-up open beside the card fails the check too.
    bool CardShown() { return OpenPopUps() == std::vector<std::string>{"GoalCardPopUp"}; }
    UISystem::GoalCardPopUp* Card()
    {
        // Returns the first card found under the scene roots, or null. Tests assert CardShown
        // before they use the result.
        for (const auto& root : runtime.scene().roots())
        {
            if (auto* card = root->GetComponentInChildren<UISystem::GoalCardPopUp>())
            {
                return card;
            }
        }
        return nullptr;
    }
    /** the level is won with a chain along row 0, and the next one starts */
    void WinWith(int balls)
    {
        // WinWith(3) draws (0,0), (0,1), (0,2). The count must reach the level's target, as the
        // win itself is not checked here.
        std::vector<std::pair<int, int>> cells;
        cells.reserve(static_cast<std::size_t>(balls));
        for (int column = 0; column < balls; ++column)
        {
            cells.emplace_back(0, column);
        }
        Chain(cells);
        Settle();
        // One second beyond the clip leaves room for the next level to start before its id is
        // read.
        Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 1.0);
    }
    float TimeLeft()
    {
        // The cast gives null for a level of another mode, and -1 then cannot be mistaken for a
        // clock at 0.
        const auto* timed = dynamic_cast<const Model::TimeGameData*>(controller->CurrentGame()->GameData());
        return timed != nullptr ? timed->currentTime : -1.0f;
    }
};

} // namespace

TEST_F(GoalCardsTest, TheFirstLevelOfEachModeTellsItsGoalOnceAndTheCardIsRemembered)
{
    // Two classic levels come first, so the second one shows that the card is not repeated within
    // a mode.
    WriteLevels(R"([{"moves": 5, "target": 2}, {"moves": 5, "target": 2},
                    {"type": "time", "time": 30, "target": 3},
                    {"type": "color", "moves": 6, "targets": {"Red": 3}}])");
    Start();
    ASSERT_TRUE(CardShown());
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->m_GoalText->text(), "Collect 2 balls in 5 moves");
    // The flag is already set while the card is still open, not when it closes.
    EXPECT_EQ(runtime.preferences().GetInt("goal_card_classic"), 1);
    Card()->m_CloseArea->Click();
    Seconds(0.6);
    EXPECT_TRUE(OpenPopUps().empty());

    // Another classic level: the card was seen.
    WinWith(2);
    ASSERT_EQ(controller->CurrentLvlId(), 1);
    EXPECT_TRUE(OpenPopUps().empty());

    WinWith(2);
    ASSERT_EQ(controller->CurrentLvlId(), 2);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Card()->m_GoalText->text(), "Collect 3 balls in 30 seconds");
    Seconds(UISystem::GoalCardPopUp::kShowSeconds + 0.6);
    EXPECT_TRUE(OpenPopUps().empty()) << "the card closes by itself";

    WinWith(3);
    ASSERT_EQ(controller->CurrentLvlId(), 3);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Card()->m_GoalText->text(), "Collect 3 red in 6 moves");

    // A second Preferences object loads the file afresh, so these values come from disk and not
    // from the game's memory.
    Engine::Preferences stored(persistentPath / "prefs.json");
    stored.Load();
    for (GameType type : {GameType::Classic, GameType::TimeChallenge, GameType::ColorChallenge})
    {
        EXPECT_EQ(stored.GetInt(Gameplay::GoalCards::KeyOf(type)), 1) << Gameplay::GoalCards::KeyOf(type);
    }
}

TEST_F(GoalCardsTest, NeitherTheClockNorAMoveRunsWhileTheCardShows)
{
    WriteLevels(R"([{"type": "time", "time": 30, "target": 40}])");
    Start();
    ASSERT_TRUE(CardShown());
    Seconds(1.0);
    // The clock already reads the full 30 while the card holds it.
    EXPECT_FLOAT_EQ(TimeLeft(), 30.0f);
    // A touch on the board while the card shows closes the card and selects nothing.
    Chain({{0, 0}, {0, 1}});
    Settle();
    // A counted chain of two would have made this 2.
    EXPECT_EQ(dynamic_cast<const Model::TimeGameData*>(controller->CurrentGame()->GameData())->currentTarget,
              0);
    Seconds(1.0);
    EXPECT_TRUE(OpenPopUps().empty());
    EXPECT_LT(TimeLeft(), 30.0f);
}

TEST_F(GoalCardsTest, ALessonTellsTheGoalOnlyOnceItsStepsAreDone)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]}]}])");
    // The lesson's chain takes two balls and one move, so 30 and 9 become the 28 and 8 on the
    // card.
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    EXPECT_TRUE(OpenPopUps().empty()) << "the step's own text explains";
    // Had the flag been set during the lesson, the card would not come after it.
    EXPECT_EQ(runtime.preferences().GetInt("goal_card_classic"), 0);
    Chain({{1, 1}, {1, 2}});
    Settle();
    Frames(2);
    ASSERT_TRUE(CardShown());
    // What is left of the goal once the lesson's chain counted.
    EXPECT_EQ(Card()->m_GoalText->text(), "Collect 28 balls in 8 moves");
}

TEST_F(GoalCardsTest, AReplayedLevelShowsNoCardAgain)
{
    WriteLevels(R"([{"moves": 5, "target": 20}])");
    Start();
    ASSERT_TRUE(CardShown());
    // The first card must be gone before the replay, or the empty list below would prove nothing.
    Seconds(UISystem::GoalCardPopUp::kShowSeconds + 0.6);
    controller->ReplayLevel();
    Frames(2);
    EXPECT_TRUE(OpenPopUps().empty());
}

TEST_F(GoalCardsTest, TheSeenCardIsOnDiskByTheEndOfTheCardsFirstFrame)
{
    WriteLevels(R"([{"moves": 5, "target": 2}])");
    Start(); // builds the scene and runs one frame
    ASSERT_TRUE(CardShown());
    Engine::Preferences stored(persistentPath / "prefs.json");
    stored.Load();
    EXPECT_EQ(stored.GetInt(Gameplay::GoalCards::KeyOf(GameType::Classic)), 1);
}
