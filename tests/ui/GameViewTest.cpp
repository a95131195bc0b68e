/*
 * Checks the game screen's behaviour in two groups. The first shows records of different modes and
 * follows the level numbers, the choice of info panel, the bomb button's armed state and the
 * callbacks, including records that are empty, of the wrong kind or whose receiver is gone. The
 * second adds a small grid and the shipped texts and walks through tutorial steps, where the
 * screen shows an instruction and a hand, locks its buttons and must give everything back. In
 * both, the view reads live records, so a test changes the record first and then asks for a
 * refresh.
 */
#include "ui/GameScreenScene.h"

#include "board/GridManager.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalizationConfigLoader.h"
#include "services/LocalizationManager.h"
#include "ui/ClassicGameInfoPanel.h"
#include "ui/ColorGameInfoPanel.h"
#include "ui/LockedLook.h"
#include "ui/SettingsSubView.h"
#include "ui/TimeGameInfoPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{

using Engine::LogLevel;
using UISystem::GameView;

class GameViewTest : public UiTest::GameScreenScene
{
protected:
    bool AnimatorArmed(const GameView& view) const
    {
        // Reads the flag on the animator, which is separate from the view's own isBombActivated.
        // The tests check both, so the look and the state cannot drift apart unnoticed.
        return view.parts().m_BombAnimator.GetBool(GameView::BombActivation());
    }
};

TEST_F(GameViewTest, ShowsTheLevelNumberOutOfTheLevelsCount)
{
    GameView& view = ShowClassic(40, 20);

    EXPECT_EQ(view.parts().m_CurrentLvlText.text(), "12");
    EXPECT_EQ(view.parts().m_LevelsCountText.text(), "/50");
}

TEST_F(GameViewTest, ActivatesOnlyThePanelOfTheRecordsGameType)
{
    struct Case
    {
        std::shared_ptr<const Model::CustomGameData> record;
        const char* panel;
    };
    // The colour record has no targets at all, which must not keep its panel from being chosen.
    const Case cases[] = {
        {std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 10, 5), "ClassicGameInfoPanel"},
        {std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 10, 60), "TimeGameInfoPanel"},
        {std::make_shared<Model::ColorGameData>(Model::GameType::ColorChallenge, nullptr, 5),
         "ColorGameInfoPanel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panel);
        GameView& view = ShowWith(c.record);
        ASSERT_NE(view.currentGameInfoPanel, nullptr);
        EXPECT_EQ(view.currentGameInfoPanel->gameObject().name(), c.panel);
        for (UISystem::AbstractGameInfoPanel& panel : view.parts().gameInfoPanels)
        {
            // Compares addresses, so the current panel must be on and the other two off. As the
            // cases run on one screen, this also proves that the panel of the case before was
            // switched off.
            EXPECT_EQ(panel.gameObject().activeSelf(), &panel == view.currentGameInfoPanel)
                << panel.gameObject().name();
        }
    }
}

TEST_F(GameViewTest, AGameTypeWithoutAPanelLogsAnErrorAndShowsNone)
{
    Engine::LogCapture capture;
    // The object is a classic record, but it carries another mode's type. The panel is looked up
    // by that value, so the class of the record does not rescue it.
    auto record = std::make_shared<Model::ClassicGameData>(Model::GameType::DropBallChallenge, 10, 5);

    GameView& view = ShowWith(record);

    EXPECT_EQ(view.currentGameInfoPanel, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameView: no info panel for game type DropBallChallenge"));
    for (UISystem::AbstractGameInfoPanel& panel : view.parts().gameInfoPanels)
    {
        EXPECT_FALSE(panel.gameObject().activeSelf());
    }
    // With no current panel these two calls have nothing to refresh, and they must return without
    // touching it.
    view.UpdateLevelInfo();
    view.UpdateGameTimer(1.0f);
}

TEST_F(GameViewTest, UpdateLevelInfoRefreshesTheCurrentPanelFromTheLiveRecord)
{
    GameView& view = ShowClassic(40, 20);
    classic->movesCount = 17;
    classic->currentTarget = 23;

    view.UpdateLevelInfo();

    auto* panel = dynamic_cast<UISystem::ClassicGameInfoPanel*>(view.currentGameInfoPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parts().m_MovesText.text(), "17");
    EXPECT_EQ(panel->parts().m_CurrentTargetText.text(), "23");
    // The target half of the counter comes from the record's fixed target, so it stays at 40 while
    // the first half follows the live value.
    EXPECT_EQ(panel->parts().m_TargetText.text(), "/40");
}

TEST_F(GameViewTest, TheFinalCountersStayReadableAfterTheModeDropsItsRecord)
{
    GameView& view = ShowClassic(40, 20);
    classic->currentTarget = 40;
    // This drops the fixture's own reference. The view's data shares ownership of the record, so
    // the 40 written just before can still be read by the refresh.
    classic.reset(); // a won level: the mode lets its record go before the screen refreshes

    view.UpdateLevelInfo();

    auto* panel = dynamic_cast<UISystem::ClassicGameInfoPanel*>(view.currentGameInfoPanel);
    EXPECT_EQ(panel->parts().m_CurrentTargetText.text(), "40");
}

TEST_F(GameViewTest, UpdateGameTimerRefreshesOnlyTheTimePanel)
{
    auto timed = std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 10, 90);
    timed->currentTime = 75.0f;
    GameView& view = ShowWith(timed);
    auto* timePanel = dynamic_cast<UISystem::TimeGameInfoPanel*>(view.currentGameInfoPanel);
    ASSERT_NE(timePanel, nullptr);

    view.UpdateGameTimer(0.0f); // the argument is not what it shows
    // 75 seconds are one minute and 15 seconds. The argument was 0, so the text can only have come
    // from the record's current time.
    EXPECT_EQ(timePanel->parts().m_TimerTextText.text(), "01:15");

    // Another mode's panel is current: the time panel's clock stays as it was.
    timed->currentTime = 30.0f;
    // The clock now holds 30 seconds, and both the record and the argument say so. If the time
    // panel were refreshed while another one is current, its text would become 00:30.
    ShowClassic(10, 5);
    view.UpdateGameTimer(30.0f);
    ShowWith(std::make_shared<Model::ColorGameData>(Model::GameType::ColorChallenge, nullptr, 5));
    view.UpdateGameTimer(30.0f);
    EXPECT_EQ(timePanel->parts().m_TimerTextText.text(), "01:15");
}

TEST_F(GameViewTest, UpdateBombsShowsTheCount)
{
    GameView& view = ShowClassic(10, 5);

    view.UpdateBombs(7);

    EXPECT_EQ(view.parts().m_BombButtonText.text(), "7");
}

TEST_F(GameViewTest, ABombPressWithNoBombsCallsBackAndLogsButLeavesTheLookAlone)
{
    GameView& view = ShowClassic(10, 5);
    Engine::LogCapture capture;

    view.parts().m_BombButton.Click();

    // The callback runs even with no bombs to spend; it is the arming that depends on the count.
    EXPECT_EQ(bombCallbacks, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "m_BombButton_click"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "bombCount = 0"));
    EXPECT_FALSE(view.isBombActivated);
    EXPECT_FALSE(AnimatorArmed(view));
    EXPECT_EQ(Playing(Services::SoundType::BombTicks), nullptr);
}

TEST_F(GameViewTest, TwoBombPressesArmThenDisarmWithTheTickingSound)
{
    GameView& view = ShowClassic(10, 5);
    // The fixture's count is what the record's BombsCount returns, and it is read at the press, so
    // it can be changed after the show.
    bombs += 2;
    Engine::LogCapture capture;

    view.parts().m_BombButton.Click();
    EXPECT_TRUE(view.isBombActivated);
    EXPECT_TRUE(AnimatorArmed(view));
    EXPECT_NE(Playing(Services::SoundType::BombTicks), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "bombCount = 2"));

    view.parts().m_BombButton.Click();
    EXPECT_FALSE(view.isBombActivated);
    EXPECT_FALSE(AnimatorArmed(view));
    // The ticking sound loops, so it would go on for good if disarming did not stop it.
    EXPECT_EQ(Playing(Services::SoundType::BombTicks), nullptr);
    EXPECT_EQ(bombCallbacks, 2);
}

TEST_F(GameViewTest, BombUsedClearsTheArmedLookAndStopsTheSound)
{
    GameView& view = ShowClassic(10, 5);
    bombs += 1;
    view.parts().m_BombButton.Click();

    // Using the bomb ends the armed state without a second press, so the callback is not involved.
    view.BombUsed();

    EXPECT_FALSE(view.isBombActivated);
    EXPECT_FALSE(AnimatorArmed(view));
    EXPECT_EQ(Playing(Services::SoundType::BombTicks), nullptr);
}

TEST_F(GameViewTest, ANewShowKeepsTheBombArmed)
{
    GameView& view = ShowClassic(10, 5);
    bombs += 1;
    view.parts().m_BombButton.Click();

    // The armed state belongs to the view and not to the record, so a new record does not reset
    // it.
    ShowClassic(12, 6);

    EXPECT_TRUE(view.isBombActivated);
}

TEST_F(GameViewTest, TheArmedBombPulsesAndGlowsAndRestsWhenDisarmed)
{
    GameView& view = ShowClassic(10, 5);
    bombs += 1;
    view.parts().m_BombButton.Click();

    float largest = 1.0f;
    float brightest = 0.0f;
    // The pulse and the glow peak on different frames, so the run keeps the largest value of each
    // instead of sampling one moment. The limits of 1.05 and 0.9 leave room for a peak that falls
    // between two frames.
    for (int frame = 0; frame < 120; ++frame)
    {
        Frames(1);
        largest = std::max(largest, view.parts().m_BombIcon.localScale().x);
        brightest = std::max(brightest, view.parts().m_BombGlow.alpha());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_GT(brightest, 0.9f);

    view.BombUsed();
    // The resting pose is reached on the frame after the disarm, so one frame has to run before
    // the exact values are compared.
    Frames(1);
    EXPECT_FLOAT_EQ(view.parts().m_BombIcon.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(view.parts().m_BombGlow.alpha(), 0.0f);
}

TEST_F(GameViewTest, ReplayAndRewardsCallTheRecordsActions)
{
    GameView& view = ShowClassic(10, 5);

    view.parts().m_ReplayButton.Click();
    view.parts().m_ShowRewardsButton.Click();
    // The second press shows that opening the rewards does not use the button up.
    view.parts().m_ShowRewardsButton.Click();

    EXPECT_EQ(replays, 1);
    EXPECT_EQ(rewardOpenings, 2);
}

// Under ASan a call into the gone receiver's memory fails the run.
TEST_F(GameViewTest, PressesAfterTheRecordsReceiverHasGoneCallNothing)
{
    struct Receiver
    {
        int calls = 0;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    auto receiver = std::make_unique<Receiver>();
    auto data = std::make_shared<UISystem::GameViewData>();
    data->receiver = receiver->alive;
    // The callbacks refer to a number inside the receiver and remain set after it is destroyed, so
    // it is the token given to the record that has to stop the calls.
    data->OnReplay = [&calls = receiver->calls] { ++calls; };
    data->OnOpenRewards = [&calls = receiver->calls] { ++calls; };
    data->OnUseBomb = [&calls = receiver->calls] { ++calls; };
    // This one counts its call and returns the new number, so it yields at least 1. Were it still
    // asked after the receiver has gone, the bomb could become armed, which the last check would
    // notice.
    data->BombsCount = [&calls = receiver->calls] { return ++calls; };
    data->OnShare = [&calls = receiver->calls] { ++calls; };
    GameView* view = viewStack().Show<GameView>(data, {}, false);
    ASSERT_NE(view, nullptr);
    view->parts().m_ReplayButton.Click();
    EXPECT_EQ(receiver->calls, 1) << "a receiver that lives is called";

    receiver.reset();
    view->parts().m_ReplayButton.Click();
    view->parts().m_ShowRewardsButton.Click();
    view->parts().m_BombButton.Click();
    view->parts().m_SettingsView.parts().m_ShareButton.Click();
    EXPECT_FALSE(view->isBombActivated);
}

TEST_F(GameViewTest, ButtonsWithoutARecordOrCallbackDoNothing)
{
    // The record can be shown with no game data or even hold no callbacks at all, as the bare one
    // below does. That one is what the presses meet.
    GameView& view = ShowWith(nullptr);
    auto bare = std::make_shared<UISystem::GameViewData>();
    viewStack().Show<GameView>(bare, {}, false);
    Engine::LogCapture capture;

    view.parts().m_ReplayButton.Click();
    view.parts().m_ShowRewardsButton.Click();
    view.parts().m_BombButton.Click();

    EXPECT_EQ(replays, 0);
    EXPECT_EQ(rewardOpenings, 0);
    EXPECT_EQ(bombCallbacks, 0);
    // An absent count is not the same as a count of zero, which would have been logged.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "bombCount = 0")); // no count to read: nothing is armed
    EXPECT_FALSE(view.isBombActivated);
}

TEST_F(GameViewTest, ARecordOfAnotherKindKeepsTheLastShownOne)
{
    GameView& view = ShowClassic(10, 5);

    // The stack accepts any kind of record, so the view has to recognise one that is not its own.
    // It then keeps the level, the text and the panel of the show before.
    viewStack().Show<GameView>(UiTest::Tagged(3), {}, false);

    ASSERT_TRUE(view.data().has_value());
    EXPECT_EQ(view.data()->currentLevel, 12);
    EXPECT_EQ(view.parts().m_CurrentLvlText.text(), "12");
    EXPECT_EQ(view.currentGameInfoPanel->gameObject().name(), "ClassicGameInfoPanel");
}

TEST_F(GameViewTest, WithoutABombsCountAPressOnlyCallsBack)
{
    auto data = std::make_shared<UISystem::GameViewData>();
    data->gameData = std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 10, 5);
    data->OnUseBomb = [this] { ++bombCallbacks; };
    GameView& view = *viewStack().Show<UISystem::GameView>(data, {}, false);
    // The fixture holds a bomb, but this record has no BombsCount to ask, so the view cannot learn
    // of it and must not arm.
    bombs += 1;
    Engine::LogCapture capture;

    view.parts().m_BombButton.Click();

    EXPECT_EQ(bombCallbacks, 1);
    EXPECT_EQ(capture.Count("bombCount = 1"), 0);
    EXPECT_FALSE(view.isBombActivated);
}

} // namespace

namespace
{

using Model::Tutorial;
using UISystem::GameView;

/** The game screen with a 2 x 3 grid of cells spread over the board's area. */
class GameViewTutorialTest : public UiTest::GameScreenScene
{
protected:
    void SetUp() override
    {
        // The screen has to exist before the rest, since the last lines show a record on it.
        GameScreenScene::SetUp();
        Engine::GameObject& board = MakeObject("Board");
        board.rectTransform().Stretch();
        std::vector<Engine::RectTransform*> points;
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                Engine::RectTransform& point = MakeObject("Point", &board).rectTransform();
                point.SetCentered({150.0f, 150.0f});
                // Columns land at -300, 0 and 300 and rows at -200 and 200. Row 1, column 2, for
                // instance, lies at (300, 200), so no two cells share a place and a hand over the
                // wrong one is noticed.
                point.SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(column),
                                           -200.0f + 400.0f * static_cast<float>(row)});
                // Points are added row by row, so with three columns the cell at row 1, column 2
                // is number 1 * 3 + 2 = 5. The grid gets the same 2 and 3 below and relies on this
                // order.
                points.push_back(&point);
            }
        }
        grid = &board.AddComponent<Managers::GridManager>(std::move(points), 2, 3);
        // Called by hand so that the grid is ready for the first step without waiting for a frame.
        grid->Awake();
        // The shipped texts, so each step shows the sentence a player reads.
        Localization::LocalizationConfigLoader::Result languages =
            Localization::LocalizationConfigLoader::Load(std::filesystem::path(std::getenv("LINKFALL_DATA")) /
                                                         "Localization");
        MakeObject("Localization")
            .AddComponent<Localization::LocalizationManager>(languages.defaultConfig, languages.configs);
        view = &ShowClassic(10, 40);
        // The look and places of the bar are noted before any step is shown. Taken later, they
        // could record the locked look and the checks for getting the screen back would prove
        // nothing.
        rewardsColour = view->parts().m_ShowRewardsButton.gameObject().GetComponent<Engine::Image>()->color();
        rewardsPlace = view->parts().m_ShowRewardsButton.rectTransform().anchoredPosition();
        settingsPlace = SettingsButton().rectTransform().anchoredPosition();
    }

    static Tutorial Step(std::string key, bool usingBomb, std::vector<Model::GridPosition> cells,
                         Model::BallType kind = Model::BallType::Red,
                         Tutorial::AnimationType type = Tutorial::AnimationType::Blinking)
    {
        // The colour and the ball kind are set after construction: the colour tints the
        // instruction's panel, and the kind decides which colour word its text contains.
        Tutorial step({}, false, {}, std::move(key), usingBomb, type, std::move(cells));
        step.SetupColor(Engine::Color::Rgb(239, 75, 92));
        step.SetupType(kind);
        return step;
    }

    /** where the hand's fingertip is, in world space */
    Engine::Vector2 Fingertip() const { return view->parts().m_TutorialHand.rectTransform().WorldPosition(); }
    Engine::Vector2 CellCentre(int row, int column) const
    {
        return grid->GetPointRect(row, column)->WorldPosition();
    }
    Engine::Button& SettingsButton() const
    {
        return view->parts().m_SettingsView.parts().m_ShowSettingsButton;
    }
    /** the top strip is shown and the bar's buttons take touches, in their own colours */
    bool StripsShown() const
    {
        // The bar counts as given back when the buttons are enabled and take presses, the lesson's
        // lock is off, the plate has its first colour again and the padlock is hidden. One
        // leftover of the locked look is enough for false.
        const Engine::Button& rewards = view->parts().m_ShowRewardsButton;
        return view->parts().m_TopPanel.activeSelf() && view->parts().m_SettingsPanel.activeSelf() &&
               rewards.isActiveAndEnabled() && rewards.interactable() && SettingsButton().interactable() &&
               !view->areLessonButtonsLocked() &&
               rewards.gameObject().GetComponent<Engine::Image>()->color() == rewardsColour &&
               !rewards.gameObject().Find("Padlock")->activeSelf();
    }
    /** the bar's rewards and settings buttons stay where they were, dimmed under a padlock, and take no touch
     */
    void ExpectBarButtonsLocked() const
    {
        for (const Engine::Button* button : {&view->parts().m_ShowRewardsButton, &SettingsButton()})
        {
            EXPECT_TRUE(button->isActiveAndEnabled()) << button->gameObject().name();
            EXPECT_FALSE(button->interactable()) << button->gameObject().name();
            // Checked through the hierarchy, so a padlock that is switched on under a hidden
            // parent does not count as visible.
            EXPECT_TRUE(button->gameObject().Find("Padlock")->activeInHierarchy())
                << button->gameObject().name();
            EXPECT_EQ(button->gameObject().GetComponent<Engine::Image>()->color(),
                      UISystem::LockedLook::kPlateColor);
        }
        // Locking must not shift the buttons, and the places are compared exactly with those noted
        // at the start.
        EXPECT_EQ(view->parts().m_ShowRewardsButton.rectTransform().anchoredPosition(), rewardsPlace);
        EXPECT_EQ(SettingsButton().rectTransform().anchoredPosition(), settingsPlace);
    }

    Managers::GridManager* grid = nullptr;
    GameView* view = nullptr;
    Engine::Color rewardsColour;
    Engine::Vector2 rewardsPlace;
    Engine::Vector2 settingsPlace;
};

TEST_F(GameViewTutorialTest, AChainStepShowsItsTintedInstructionInTheTopStripsPlaceAndLocksTheBar)
{
    // Kept so that the last check can show that the grey is a change and not the count's usual
    // colour.
    const Engine::Color countColour = view->parts().m_BombButtonText.color();
    view->OnShowTutorial(Step("tutorial_chain", false, {{1, 0}, {1, 1}}), grid);

    EXPECT_TRUE(view->parts().m_TutorialPanel.gameObject().activeInHierarchy());
    EXPECT_EQ(view->parts().m_TutorialPanel.color(), Engine::Color::Rgb(239, 75, 92));
    EXPECT_TRUE(view->parts().m_TutorialText.gameObject().activeInHierarchy());
    // The sentence comes from the shipped text for the key, with the colour word taken from the
    // step's ball kind, Red by default.
    EXPECT_EQ(view->parts().m_TutorialText.text(), "Connect the red balls!");
    EXPECT_FALSE(view->parts().m_TopPanel.activeSelf());
    ExpectBarButtonsLocked();
    EXPECT_FALSE(view->parts().m_BombButton.interactable());
    EXPECT_EQ(view->parts().m_BombButtonText.color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_NE(countColour, view->parts().m_BombButtonText.color());
}

TEST_F(GameViewTutorialTest, TheInstructionFollowsAChangeOfLanguageWhileItIsShown)
{
    view->OnShowTutorial(Step("tutorial_chain", false, {{1, 0}, {1, 1}}), grid);
    // The device language changes while the game is paused, and the text is expected in the new
    // one once it resumes. No new step is shown, so the visible instruction itself has to follow.
    runtime.Pause(true);
    systemServices().language = "Russian";
    runtime.Pause(false);
    EXPECT_EQ(view->parts().m_TutorialText.text(), "Соедини красные шарики!");
}

TEST_F(GameViewTutorialTest, TheHandAppearsShortlyAfterWithItsFingertipOnTheFirstBall)
{
    // The first cell listed is in the last column and the second one left of it, so a hand that
    // went to the lower column or to the second cell would be 300 units off.
    view->OnShowTutorial(Step("tutorial_chain", false, {{1, 2}, {1, 1}}), grid);
    EXPECT_FALSE(view->parts().m_TutorialHand.activeSelf());
    // One frame is shorter than the delay, so the hand must still be hidden; this separates a
    // delayed hand from one that shows on the next frame.
    Frames(1);
    EXPECT_FALSE(view->parts().m_TutorialHand.activeSelf());

    Seconds(GameView::kHandDelay);
    ASSERT_TRUE(view->parts().m_TutorialHand.activeInHierarchy());
    EXPECT_NEAR(Fingertip().x, CellCentre(1, 2).x, 0.5f);
    EXPECT_NEAR(Fingertip().y, CellCentre(1, 2).y, 0.5f);
    ASSERT_TRUE(view->shownTutorial().has_value());
    // The view keeps its own copy of the step, marked as animating once the hand is at work. The
    // step handed in by the test is a temporary and could not be asked.
    EXPECT_TRUE(view->shownTutorial()->isAnimating);
    // The bomb stays out of reach during a chain step.
    EXPECT_FALSE(view->parts().m_BombButton.interactable());
}

TEST_F(GameViewTutorialTest, AMovingHandTravelsFromBallToBall)
{
    view->OnShowTutorial(Step("tutorial_chain", false, {{0, 0}, {0, 2}}, Model::BallType::Blue,
                              Tutorial::AnimationType::Moving),
                         grid);
    // Stops 0.02 seconds before the end of the first trip, when the fingertip is almost at the
    // second ball. A full duration could already have started the next movement, hence also the
    // wider tolerance of 2 units.
    Seconds(GameView::kHandDelay + GameView::kHandDuration - 0.02);
    EXPECT_NEAR(Fingertip().x, CellCentre(0, 2).x, 2.0f);
    EXPECT_NEAR(Fingertip().y, CellCentre(0, 2).y, 2.0f);
    EXPECT_EQ(view->parts().m_TutorialText.text(), "Connect the blue balls!");
}

TEST_F(GameViewTutorialTest, ABombButtonStepPointsAtTheBombAndLetsItBePressed)
{
    const Engine::Color countColour = view->parts().m_BombButtonText.color();
    view->OnShowTutorial(Step("tutorial_bomb", true, {}), grid);
    // Even in a bomb step the button is locked at first; it opens when the hand has appeared.
    EXPECT_FALSE(view->parts().m_BombButton.interactable());

    Seconds(GameView::kHandDelay + 0.02);
    ASSERT_TRUE(view->parts().m_TutorialHand.activeInHierarchy());
    EXPECT_TRUE(view->parts().m_BombButton.rectTransform().ContainsWorldPoint(Fingertip()));
    // The fingertip is inside the button but not at its exact centre, so both checks are needed to
    // pin where the hand points.
    EXPECT_NE(Fingertip(), view->parts().m_BombButton.rectTransform().WorldPosition());
    EXPECT_TRUE(view->parts().m_BombButton.interactable());
    EXPECT_EQ(view->parts().m_BombButtonText.color(), countColour);
    EXPECT_EQ(view->parts().m_TutorialText.text(), "Tap the bomb to arm it!");
}

TEST_F(GameViewTutorialTest, CompletingTheStepStopsTheHandAndGivesTheScreenBack)
{
    const Engine::Color countColour = view->parts().m_BombButtonText.color();
    const Tutorial step = Step("tutorial_bomb_ball", true, {{0, 1}}, Model::BallType::Green);
    view->OnShowTutorial(step, grid);
    EXPECT_EQ(view->parts().m_TutorialText.text(), "Now tap the green ball to blast it!");
    // Long enough for the hand to be out and moving, so that completing the step has running
    // tweens to stop.
    Seconds(1.5);

    view->OnTutorialStepCompleted(step);
    EXPECT_FALSE(view->parts().m_TutorialHand.activeSelf());
    EXPECT_FALSE(view->parts().m_TutorialPanel.gameObject().activeInHierarchy());
    EXPECT_FALSE(view->parts().m_TutorialText.gameObject().activeInHierarchy());
    EXPECT_TRUE(StripsShown());
    EXPECT_TRUE(view->parts().m_BombButton.interactable());
    EXPECT_EQ(view->parts().m_BombButtonText.color(), countColour);
    // A tween left behind would go on moving or scaling the hidden hand and disturb the next step.
    // The scale is checked too, because stopping a tween halfway could leave the hand at an
    // in-between size.
    EXPECT_EQ(runtime.tweens().CountFor(view->parts().m_TutorialHand), 0);
    EXPECT_EQ(view->parts().m_TutorialHand.rectTransform().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    EXPECT_FALSE(view->shownTutorial().has_value());
}

TEST_F(GameViewTutorialTest, AStepDoneBeforeTheHandAppearsLeavesTheHandHidden)
{
    const Tutorial step = Step("tutorial_chain", false, {{0, 0}, {0, 1}});
    view->OnShowTutorial(step, grid);
    // Completed before the delay is over, so the hand's pending appearance has to be called off.
    // The second that follows would otherwise bring it up.
    view->OnTutorialStepCompleted(step);
    Seconds(1.0);
    EXPECT_FALSE(view->parts().m_TutorialHand.activeSelf());
    EXPECT_TRUE(StripsShown());
}

TEST_F(GameViewTutorialTest, AStepWithoutATextKeyShowsNothing)
{
    // Without a key there is no sentence to show, so the step is ignored as a whole: no hand, no
    // locked bar and a bomb that can still be pressed.
    view->OnShowTutorial(Step("", false, {{0, 0}, {0, 1}}), grid);
    Seconds(0.5);
    EXPECT_FALSE(view->parts().m_TutorialPanel.gameObject().activeInHierarchy());
    EXPECT_FALSE(view->parts().m_TutorialHand.activeSelf());
    EXPECT_TRUE(StripsShown());
    EXPECT_TRUE(view->parts().m_BombButton.interactable());
}

TEST_F(GameViewTutorialTest, ALessonKeepsTheBarLockedBetweenItsStepsUntilItLetsGo)
{
    // The hold covers the gaps between the steps of a lesson. A finished step gives the top strip
    // back, but the bar stays locked until the hold is released as well.
    view->HoldLessonButtons(true);
    const Tutorial step = Step("tutorial_chain", false, {{0, 0}, {0, 1}});
    view->OnShowTutorial(step, grid);
    view->OnTutorialStepCompleted(step);
    EXPECT_TRUE(view->parts().m_TopPanel.activeSelf());
    ExpectBarButtonsLocked();

    view->OnShowTutorial(step, grid);
    // Here the two locks end in the other order: the hold goes first while a step is still up. The
    // bar opens when neither remains.
    view->HoldLessonButtons(false);
    ExpectBarButtonsLocked(); // a step is still shown
    view->OnTutorialStepCompleted(step);
    EXPECT_TRUE(StripsShown());
}

TEST_F(GameViewTutorialTest, AStepClosesAnOpenSettingsStrip)
{
    SettingsButton().Click();
    ASSERT_TRUE(view->parts().m_SettingsView.isStripOpen());
    view->OnShowTutorial(Step("tutorial_chain", false, {{0, 0}, {0, 1}}), grid);
    EXPECT_FALSE(view->parts().m_SettingsView.isStripOpen());
    // The locked button must ignore this press; otherwise the strip would open over the lesson.
    SettingsButton().Click();
    EXPECT_FALSE(view->parts().m_SettingsView.isStripOpen());
}

TEST_F(GameViewTutorialTest, TheNextLevelsShowEndsALessonLeftOpen)
{
    const Engine::Color countColour = view->parts().m_BombButtonText.color();
    // Both locks are left on deliberately, the hold and a shown step with its hand already out, so
    // that the next show has to clear all of it without a call to complete the step.
    view->HoldLessonButtons(true);
    view->OnShowTutorial(Step("tutorial_chain", false, {{0, 0}, {0, 1}}), grid);
    Seconds(0.5);
    ShowClassic(5, 10);
    EXPECT_FALSE(view->parts().m_TutorialHand.activeSelf());
    EXPECT_FALSE(view->parts().m_TutorialPanel.gameObject().activeInHierarchy());
    EXPECT_TRUE(StripsShown());
    EXPECT_EQ(view->parts().m_BombButtonText.color(), countColour);
}

} // namespace
