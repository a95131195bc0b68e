#include "ui/GameViewTemplate.h"

#include "engine/scene/RectTransform.h"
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
        colour->currentTarget = *colour->targets;
        GameView& view = ShowWith(colour);
        view.UpdateLevelInfo();
        view.UpdateBombs(3);
        return view;
    }
};

TEST_F(GameViewTemplateTest, EveryReferenceOfTheScreenIsWired)
{
    GameView& view = ShowClassic(10, 5);

    EXPECT_EQ(view.gameObject().name(), "GameView");
    EXPECT_EQ(view.m_BombSound, player->FindConfig(Services::SoundType::BombTicks));
    struct Reference
    {
        const char* name;
        const void* target;
    };
    const Reference references[] = {
        {"m_TopPanel", view.m_TopPanel},
        {"m_SettingsPanel", view.m_SettingsPanel},
        {"m_ReplayButton", view.m_ReplayButton},
        {"m_BombButton", view.m_BombButton},
        {"m_ShowRewardsButton", view.m_ShowRewardsButton},
        {"m_BombAnimator", view.m_BombAnimator},
        {"m_BombButtonText", view.m_BombButtonText},
        {"m_CurrentLvlText", view.m_CurrentLvlText},
        {"m_LevelsCountText", view.m_LevelsCountText},
        {"m_TutorialPanel", view.m_TutorialPanel},
        {"m_TutorialHand", view.m_TutorialHand},
        {"m_TutorialText", view.m_TutorialText},
        {"m_SettingsView", view.m_SettingsView},
    };
    for (const Reference& reference : references)
    {
        EXPECT_NE(reference.target, nullptr) << reference.name;
    }
    ASSERT_EQ(view.gameInfoPanels.size(), 3u);
    EXPECT_EQ(view.gameInfoPanels[0]->GameType(), Model::GameType::Classic);
    EXPECT_EQ(view.gameInfoPanels[1]->GameType(), Model::GameType::TimeChallenge);
    EXPECT_EQ(view.gameInfoPanels[2]->GameType(), Model::GameType::ColorChallenge);
    const UISystem::SettingsSubView& settings = *view.m_SettingsView;
    EXPECT_EQ(settings.sfxPlayer, player.get());
    EXPECT_NE(settings.m_ShareNotice, nullptr);
    auto* colour = dynamic_cast<UISystem::ColorGameInfoPanel*>(view.gameInfoPanels[2]);
    EXPECT_EQ(colour->ballsConfigs.size(), Model::BallConfigLoader::Defaults().ordinary.size());
}

TEST_F(GameViewTemplateTest, TheBoardsRectangleTakesNoTouchEvenWithTheStripAndNoticeShown)
{
    GameView& view = ShowEverything();
    view.m_SettingsView->m_ShowSettingsButton->Click();
    view.m_SettingsView->m_ShareButton->Click();
    Seconds(0.3);

    const Engine::Rect board = GameViewTemplate::kBoardArea;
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

    for (Engine::Button* button : {view.m_ReplayButton, view.m_BombButton, view.m_ShowRewardsButton,
                                   view.m_SettingsView->m_ShowSettingsButton})
    {
        const Engine::Vector2 centre = button->rectTransform().WorldPosition();
        EXPECT_LT(centre.y, 320.0f) << button->gameObject().name();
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
    const auto draw = [&](const char* name)
    {
        std::string error;
        ASSERT_TRUE(camera.Shoot(name, error)) << error;
        const Engine::Color boardCentre = at(540.0f, 940.0f);
        const Engine::Color plainBackground = at(540.0f, 1000.0f);
        EXPECT_NEAR(boardCentre.r, plainBackground.r, 0.1f) << name;
    };

    GameView& view = ShowEverything();
    gameplay->AddBombs(1);
    view.m_BombButton->Click();
    Seconds(0.3);
    draw("GameViewColour.png");
    const Engine::Color bomb = at(420.0f + 90.0f, 165.0f); // on the bomb button's plate, beside the icon
    EXPECT_GT(bomb.r, bomb.b + 0.2f);

    ShowClassic(40, 3);
    classic->currentTarget = 23;
    view.UpdateLevelInfo();
    view.m_SettingsView->m_ShowSettingsButton->Click();
    Seconds(0.3);
    view.m_SettingsView->m_MusicButton->Click();
    view.m_SettingsView->m_ShareButton->Click();
    Seconds(0.3);
    draw("GameViewClassicSettings.png");
    const Engine::Color strip = at(445.0f, 60.0f); // the strip's dark plate covers the bar
    EXPECT_LT(strip.r, 0.25f);

    auto timed = std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 30, 90);
    timed->currentTime = 75.0f;
    timed->currentTarget = 8;
    ShowWith(timed, 3, 50);
    view.UpdateLevelInfo();
    view.UpdateGameTimer(0.0f);
    view.m_SettingsView->m_ShowSettingsButton->Click();
    Seconds(2.0);
    draw("GameViewTime.png");
}

} // namespace
