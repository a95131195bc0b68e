#include "ui/GameScreenScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ClassicGameInfoPanel.h"
#include "ui/ColorGameInfoPanel.h"
#include "ui/TimeGameInfoPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using Engine::LogLevel;
using UISystem::GameView;

class GameViewTest : public UiTest::GameScreenScene
{
protected:
    bool AnimatorArmed(const GameView& view) const
    {
        return view.m_BombAnimator->GetBool(GameView::BombActivation());
    }
};

TEST_F(GameViewTest, ShowsTheLevelNumberOutOfTheLevelsCount)
{
    GameView& view = ShowClassic(40, 20);

    EXPECT_EQ(view.m_CurrentLvlText->text(), "12");
    EXPECT_EQ(view.m_LevelsCountText->text(), "/50");
}

TEST_F(GameViewTest, ActivatesOnlyThePanelOfTheRecordsGameType)
{
    struct Case
    {
        std::shared_ptr<const Model::CustomGameData> record;
        const char* panel;
    };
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
        for (UISystem::AbstractGameInfoPanel* panel : view.gameInfoPanels)
        {
            EXPECT_EQ(panel->gameObject().activeSelf(), panel == view.currentGameInfoPanel)
                << panel->gameObject().name();
        }
    }
}

TEST_F(GameViewTest, AGameTypeWithoutAPanelLogsAnErrorAndShowsNone)
{
    Engine::LogCapture capture;
    auto record = std::make_shared<Model::ClassicGameData>(Model::GameType::DropBallChallenge, 10, 5);

    GameView& view = ShowWith(record);

    EXPECT_EQ(view.currentGameInfoPanel, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameView: no info panel for game type DropBallChallenge"));
    for (UISystem::AbstractGameInfoPanel* panel : view.gameInfoPanels)
    {
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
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
    EXPECT_EQ(panel->m_MovesText->text(), "17");
    EXPECT_EQ(panel->m_CurrentTargetText->text(), "23");
    EXPECT_EQ(panel->m_TargetText->text(), "/40");
}

TEST_F(GameViewTest, TheFinalCountersStayReadableAfterTheModeDropsItsRecord)
{
    GameView& view = ShowClassic(40, 20);
    classic->currentTarget = 40;
    classic.reset(); // a won level: the mode lets its record go before the screen refreshes

    view.UpdateLevelInfo();

    auto* panel = dynamic_cast<UISystem::ClassicGameInfoPanel*>(view.currentGameInfoPanel);
    EXPECT_EQ(panel->m_CurrentTargetText->text(), "40");
}

TEST_F(GameViewTest, UpdateGameTimerRefreshesOnlyTheTimePanel)
{
    auto timed = std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 10, 90);
    timed->currentTime = 75.0f;
    GameView& view = ShowWith(timed);
    auto* timePanel = dynamic_cast<UISystem::TimeGameInfoPanel*>(view.currentGameInfoPanel);
    ASSERT_NE(timePanel, nullptr);

    view.UpdateGameTimer(0.0f); // the argument is not what it shows
    EXPECT_EQ(timePanel->m_TimerTextText->text(), "01:15");

    // Another mode's panel is current: the time panel's clock stays as it was.
    timed->currentTime = 30.0f;
    ShowClassic(10, 5);
    view.UpdateGameTimer(30.0f);
    ShowWith(std::make_shared<Model::ColorGameData>(Model::GameType::ColorChallenge, nullptr, 5));
    view.UpdateGameTimer(30.0f);
    EXPECT_EQ(timePanel->m_TimerTextText->text(), "01:15");
}

TEST_F(GameViewTest, UpdateBombsShowsTheCount)
{
    GameView& view = ShowClassic(10, 5);

    view.UpdateBombs(7);

    EXPECT_EQ(view.m_BombButtonText->text(), "7");
}

TEST_F(GameViewTest, ABombPressWithNoBombsCallsBackAndLogsButLeavesTheLookAlone)
{
    GameView& view = ShowClassic(10, 5);
    Engine::LogCapture capture;

    view.m_BombButton->Click();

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
    gameplay->AddBombs(2);
    Engine::LogCapture capture;

    view.m_BombButton->Click();
    EXPECT_TRUE(view.isBombActivated);
    EXPECT_TRUE(AnimatorArmed(view));
    EXPECT_NE(Playing(Services::SoundType::BombTicks), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "bombCount = 2"));

    view.m_BombButton->Click();
    EXPECT_FALSE(view.isBombActivated);
    EXPECT_FALSE(AnimatorArmed(view));
    EXPECT_EQ(Playing(Services::SoundType::BombTicks), nullptr);
    EXPECT_EQ(bombCallbacks, 2);
}

TEST_F(GameViewTest, BombUsedClearsTheArmedLookAndStopsTheSound)
{
    GameView& view = ShowClassic(10, 5);
    gameplay->AddBombs(1);
    view.m_BombButton->Click();

    view.BombUsed();

    EXPECT_FALSE(view.isBombActivated);
    EXPECT_FALSE(AnimatorArmed(view));
    EXPECT_EQ(Playing(Services::SoundType::BombTicks), nullptr);
}

TEST_F(GameViewTest, ANewShowKeepsTheBombArmed)
{
    GameView& view = ShowClassic(10, 5);
    gameplay->AddBombs(1);
    view.m_BombButton->Click();

    ShowClassic(12, 6);

    EXPECT_TRUE(view.isBombActivated);
}

TEST_F(GameViewTest, TheArmedBombPulsesAndGlowsAndRestsWhenDisarmed)
{
    GameView& view = ShowClassic(10, 5);
    gameplay->AddBombs(1);
    view.m_BombButton->Click();

    float largest = 1.0f;
    float brightest = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        Frames(1);
        largest = std::max(largest, view.m_BombIcon->localScale().x);
        brightest = std::max(brightest, view.m_BombGlow->alpha());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_GT(brightest, 0.9f);

    view.BombUsed();
    Frames(1);
    EXPECT_FLOAT_EQ(view.m_BombIcon->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(view.m_BombGlow->alpha(), 0.0f);
}

TEST_F(GameViewTest, ReplayAndRewardsCallTheRecordsActions)
{
    GameView& view = ShowClassic(10, 5);

    view.m_ReplayButton->Click();
    view.m_ShowRewardsButton->Click();
    view.m_ShowRewardsButton->Click();

    EXPECT_EQ(replays, 1);
    EXPECT_EQ(rewardOpenings, 2);
}

TEST_F(GameViewTest, ButtonsWithoutARecordOrCallbackDoNothing)
{
    GameView& view = ShowWith(nullptr);
    auto bare = std::make_shared<UISystem::GameViewData>();
    viewStack().Show<GameView>(bare, {}, false);
    Engine::LogCapture capture;

    view.m_ReplayButton->Click();
    view.m_ShowRewardsButton->Click();
    view.m_BombButton->Click();

    EXPECT_EQ(replays, 0);
    EXPECT_EQ(rewardOpenings, 0);
    EXPECT_EQ(bombCallbacks, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "bombCount = 0"));
}

TEST_F(GameViewTest, ARecordOfAnotherKindKeepsTheLastShownOne)
{
    GameView& view = ShowClassic(10, 5);

    viewStack().Show<GameView>(UiTest::Tagged(3), {}, false);

    ASSERT_TRUE(view.data().has_value());
    EXPECT_EQ(view.data()->currentLevel, 12);
    EXPECT_EQ(view.m_CurrentLvlText->text(), "12");
    EXPECT_EQ(view.currentGameInfoPanel->gameObject().name(), "ClassicGameInfoPanel");
}

TEST_F(GameViewTest, WithoutTheGameplayControllerAPressStopsAfterTheRegistrysError)
{
    GameView& view = ShowClassic(10, 5);
    injector.Setup({gameManager});
    Engine::LogCapture capture;

    view.m_BombButton->Click();

    EXPECT_EQ(bombCallbacks, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameplayController :: Object isn't injected!"));
    EXPECT_EQ(capture.Count("bombCount = 0"), 0);
    EXPECT_FALSE(view.isBombActivated);
}

} // namespace
