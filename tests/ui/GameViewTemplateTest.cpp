/*
 * Checks the game screen as its template builds it: which object stands behind each part, where
 * touches land and what the rendered picture looks like. The fixture puts the screen on the view
 * stack, and the tests show records of the three modes on it. Touch tests cast rays into the scene
 * and expect nothing over the board's rectangle but a button at each button's centre. The picture
 * test samples single points of a rendered frame, and is skipped when the sprites have not been
 * built.
 */
#include "ui/GameViewTemplate.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/SceneCamera.h"
#include "ui/ColorGameInfoPanel.h"
#include "ui/GameScreenScene.h"
#include "ui/SettingsSubView.h"
#include "ui/ShareNotice.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::GameView;
using UISystem::GameViewTemplate;

class GameViewTemplateTest : public UiTest::GameScreenScene
{
protected:
    // Returns the object that would take a touch at this point, or null when the touch would pass
    // through the screen to the board.
    Engine::GameObject* HitAt(float x, float y)
    {
        return runtime.eventSystem().Raycast(runtime.scene(), {x, y});
    }

    GameView& ShowEverything()
    {
        auto colour = std::make_shared<Model::ColorGameData>(
            Model::GameType::ColorChallenge,
            std::make_shared<const Model::BallCounts>(Model::BallCounts{
                {Model::BallType::Red, 12}, {Model::BallType::Blue, 8}, {Model::BallType::Yellow, 5}}),
            18);
        // What is left starts equal to the targets, 12, 8 and 5, so the colour items have counts
        // to show. The record does not get this from its constructor here, and the refresh below
        // reads it.
        colour->currentTarget = *colour->targets;
        GameView& view = ShowWith(colour);
        view.UpdateLevelInfo();
        view.UpdateBombs(3);
        return view;
    }
};

TEST_F(GameViewTemplateTest, EveryPartOfTheScreenIsTheWidgetOfItsName)
{
    GameView& view = ShowClassic(10, 5);
    const GameView::Parts& parts = view.parts();

    EXPECT_EQ(view.gameObject().name(), "GameView");
    EXPECT_EQ(parts.m_BombSound, player->FindConfig(Services::SoundType::BombTicks));
    // Parts of one type could be handed in swapped; each must be the object the screen names.
    struct Part
    {
        const Engine::GameObject& object;
        const char* name;
    };
    const UISystem::SettingsSubView::Parts& strip = parts.m_SettingsView.parts();
    // Two names appear twice on purpose: the bomb's animator sits on the bomb button itself, and
    // the settings view sits on the settings panel.
    for (const Part& part : {Part{parts.m_TopPanel, "TopPanel"},
                             Part{parts.m_SettingsPanel, "SettingsPanel"},
                             Part{parts.m_ReplayButton.gameObject(), "ReplayButton"},
                             Part{parts.m_BombButton.gameObject(), "BombButton"},
                             Part{parts.m_ShowRewardsButton.gameObject(), "RewardsButton"},
                             Part{parts.m_BombAnimator.gameObject(), "BombButton"},
                             Part{parts.m_BombIcon.gameObject(), "Icon"},
                             Part{parts.m_BombGlow.gameObject(), "Glow"},
                             Part{parts.m_BombButtonText.gameObject(), "Count"},
                             Part{parts.m_CurrentLvlText.gameObject(), "CurrentLevel"},
                             Part{parts.m_LevelsCountText.gameObject(), "LevelsCount"},
                             Part{parts.m_TutorialPanel.gameObject(), "TutorialPanel"},
                             Part{parts.m_TutorialHand, "TutorialHand"},
                             Part{parts.m_TutorialText.gameObject(), "TutorialText"},
                             Part{parts.m_SettingsView.gameObject(), "SettingsPanel"},
                             Part{strip.m_SettingsButton.gameObject(), "SettingsButton"},
                             Part{strip.m_SettingsStrip, "SettingsStrip"},
                             Part{strip.m_MusicButton.gameObject(), "MusicButton"},
                             Part{strip.m_SoundsButton.gameObject(), "SoundsButton"},
                             Part{strip.m_NotificationsButton.gameObject(), "NotificationsButton"},
                             Part{strip.m_SymbolsButton.gameObject(), "SymbolsButton"},
                             Part{strip.m_ShareButton.gameObject(), "ShareButton"}})
    {
        EXPECT_EQ(part.object.name(), part.name);
    }
    ASSERT_EQ(parts.gameInfoPanels.size(), 3u);
    EXPECT_EQ(parts.gameInfoPanels[0].get().GameType(), Model::GameType::Classic);
    EXPECT_EQ(parts.gameInfoPanels[1].get().GameType(), Model::GameType::TimeChallenge);
    EXPECT_EQ(parts.gameInfoPanels[2].get().GameType(), Model::GameType::ColorChallenge);
    EXPECT_EQ(strip.sfxPlayer, player.get());
    EXPECT_EQ(strip.m_ShareNotice.gameObject().name(), "ShareNotice");
    // The panels are held by their base type, so the cast both proves the third one's class and
    // opens its list of ball configurations for the check.
    auto* colour = dynamic_cast<UISystem::ColorGameInfoPanel*>(&parts.gameInfoPanels[2].get());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->ballsConfigs.size(), Model::BallConfigLoader::Defaults().ordinary.size());
}

TEST_F(GameViewTemplateTest, TheBoardsRectangleTakesNoTouchEvenWithTheStripAndNoticeShown)
{
    GameView& view = ShowEverything();
    view.parts().m_SettingsView.parts().m_ShowSettingsButton.Click();
    view.parts().m_SettingsView.parts().m_ShareButton.Click();
    // Gives the opened strip and the share notice time to appear, so that the sweep below meets
    // them on screen.
    Seconds(0.3);

    const Engine::Rect board = GameViewTemplate::kBoardArea;
    // Walks the rectangle in a grid of 25 units with both edges included. A touch-taking object
    // narrower than 25 units could slip between the points.
    for (float x = board.x; x <= board.x + board.width; x += 25.0f)
    {
        for (float y = board.y; y <= board.y + board.height; y += 25.0f)
        {
            ASSERT_EQ(HitAt(x, y), nullptr) << "at " << x << ", " << y;
        }
    }
}

TEST_F(GameViewTemplateTest, TheButtonsSitInTheBottomAreaAndTakeTouches)
{
    GameView& view = ShowClassic(10, 5);
    Frames(1);

    for (Engine::Button* button :
         {&view.parts().m_ReplayButton, &view.parts().m_BombButton, &view.parts().m_ShowRewardsButton,
          &view.parts().m_SettingsView.parts().m_SettingsButton})
    {
        const Engine::Vector2 centre = button->rectTransform().WorldPosition();
        EXPECT_LT(centre.y, 320.0f) << button->gameObject().name();
        // The ray must hit the button's own object. A label or icon on top that took the touch
        // would fail this even though it belongs to the button.
        EXPECT_EQ(HitAt(centre.x, centre.y), &button->gameObject());
    }
}

TEST_F(GameViewTemplateTest, ThePicturesShowTheScreenAroundAnUntouchedBoard)
{
    if (!Support::SceneCamera::SpritesBuilt(runtime))
    {
        GTEST_SKIP() << "the generated sprites are not built";
    }
    Support::SceneCamera camera(runtime);
    ASSERT_TRUE(camera.ok()) << camera.error();
    const auto at = [&](float x, float y) { return camera.At(x, y); };
    // The asserts inside leave this lambda and not the test, so the test goes on to the next
    // picture after a failed shot.
    const auto draw = [&](const char* name)
    {
        std::string error;
        ASSERT_TRUE(camera.Shoot(name, error)) << error;
        const Engine::Color boardCentre = at(540.0f, 940.0f);
        const Engine::Color plainBackground = at(540.0f, 1000.0f);
        // Both points lie on the middle column, 60 units apart. A panel reaching over one of them
        // would make their red values differ by more than 0.1.
        EXPECT_NEAR(boardCentre.r, plainBackground.r, 0.1f) << name;
    };

    GameView& view = ShowEverything();
    // The press arms the bomb only while the count is above zero, so a bomb is added first to get
    // the armed look into the picture.
    bombs += 1;
    view.parts().m_BombButton.Click();
    Seconds(0.3);
    draw("GameViewColour.png");
    const Engine::Color bomb = at(420.0f + 90.0f, 165.0f); // on the bomb button's plate, beside the icon
    // The plate must be clearly warmer than it is blue, a margin that leaves room for shading and
    // the glow.
    EXPECT_GT(bomb.r, bomb.b + 0.2f);

    ShowClassic(40, 3);
    // The record is changed after the show, so the refresh on the next line is needed for 23 to
    // reach the picture.
    classic->currentTarget = 23;
    view.UpdateLevelInfo();
    view.parts().m_SettingsView.parts().m_ShowSettingsButton.Click();
    Seconds(0.3);
    view.parts().m_SettingsView.parts().m_MusicButton.Click();
    view.parts().m_SettingsView.parts().m_ShareButton.Click();
    Seconds(0.3);
    draw("GameViewClassicSettings.png");
    const Engine::Color strip = at(445.0f, 60.0f); // the strip's dark plate covers the bar
    EXPECT_LT(strip.r, 0.25f);

    auto timed = std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 30, 90);
    timed->currentTime = 75.0f;
    timed->currentTarget = 8;
    ShowWith(timed, 3, 50);
    // The reference from the first show is still used here, because later shows put their records
    // on the same view.
    view.UpdateLevelInfo();
    view.UpdateGameTimer(0.0f);
    view.parts().m_SettingsView.parts().m_ShowSettingsButton.Click();
    Seconds(2.0);
    draw("GameViewTime.png");
}

} // namespace
