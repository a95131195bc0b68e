#include "app/GameManager.h"
#include "app/GameSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "support/RuntimeFixture.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameView.h"
#include "ui/PopUpTemplates.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

class GameManagerTest : public Support::RuntimeFixture
{
};

TEST_F(GameManagerTest, StartsFromTheSavedProgress)
{
    std::ofstream(persistentPath / "save.json") << R"({"completedLevelsCount":4,"bombsCount":2})";
    auto& manager = MakeObject("Game").AddComponent<Managers::GameManager>();
    EXPECT_EQ(manager.DataManager(), nullptr);
    manager.LoadData();
    ASSERT_NE(manager.DataManager(), nullptr);
    EXPECT_EQ(manager.CurrentLvlId(), 4);
    EXPECT_EQ(manager.DataManager()->Data().BombsCount(), 2);
    manager.SetCurrentLvlId(9);
    EXPECT_EQ(manager.CurrentLvlId(), 9);
}

TEST_F(GameManagerTest, AFirstStartPlaysTheFirstLevel)
{
    auto& manager = MakeObject("Game").AddComponent<Managers::GameManager>();
    manager.LoadData();
    EXPECT_EQ(manager.CurrentLvlId(), 0);
    EXPECT_EQ(manager.DataManager()->Data().BombsCount(), 15);
}

} // namespace

namespace
{

constexpr const char* kThreeClassicLevels =
    R"([{"moves": 1, "target": 2}, {"moves": 1, "target": 2}, {"moves": 1, "target": 2}])";

class GameManagerFlowTest : public GameSceneFixture
{
};

TEST_F(GameManagerFlowTest, AFirstStartWithoutASaveFileShowsLevelOneWithFifteenBombsAndMusicOn)
{
    WriteLevels(kThreeClassicLevels);
    Start();

    EXPECT_EQ(game->CurrentLvlId(), 0);
    EXPECT_EQ(controller->CurrentBombsCount(), 15);
    EXPECT_TRUE(game->DataManager()->Data().IsMusicOn());
    EXPECT_TRUE(std::filesystem::exists(persistentPath / "save.json"));
    ASSERT_NE(controller->gameView(), nullptr);
    EXPECT_EQ(controller->gameView()->data()->currentLevel, 1);
    EXPECT_EQ(controller->gameView()->data()->levelsCount, 3);
    EXPECT_EQ(OpenViews(), std::vector<std::string>{"GameView"});
}

TEST_F(GameManagerFlowTest, ResumesAtTheSavedLevel)
{
    WriteLevels(kThreeClassicLevels);
    WriteSave(R"({"completedLevelsCount":2,"bombsCount":4,"isMusicOn":true,"isSoundsOn":true})");
    Start();

    EXPECT_EQ(game->CurrentLvlId(), 2);
    EXPECT_EQ(controller->CurrentBombsCount(), 4);
    EXPECT_EQ(controller->gameView()->data()->currentLevel, 3);
}

TEST_F(GameManagerFlowTest, ASavedLevelBeyondTheListStartsTheLastLevelWithAnErrorLine)
{
    const struct
    {
        int saved;
        int played;
        /** the error line after the save file's path */
        const char* problem;
    } cases[] = {{7, 2, ": the saved level 7 lies beyond the level list (3 levels); playing the last level"},
                 {-3, 0, ": the saved level -3 is negative; playing the first level"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        WriteLevels(kThreeClassicLevels);
        WriteSave(R"({"completedLevelsCount":)" + std::to_string(c.saved) + R"(,"bombsCount":1})");
        Engine::LogCapture log;
        auto& root = MakeObject("Root");
        auto& manager = root.AddComponent<Managers::GameManager>();
        auto& levels = root.AddComponent<Managers::LevelManager>();
        manager.m_LevelManager = &levels;
        manager.Initialize();

        EXPECT_EQ(manager.CurrentLvlId(), c.played);
        const std::string expected = (persistentPath / "save.json").string() + c.problem;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, expected)) << expected;
        // The record keeps the saved value until real progress replaces it.
        EXPECT_EQ(manager.DataManager()->Data().CompletedLevelsCount(), c.saved);
        root.Destroy();
    }
}

TEST_F(GameManagerFlowTest, AWinStoresTheNextLevelAndWritesItToDiskAtOnce)
{
    WriteLevels(kThreeClassicLevels);
    Start();
    // Two columns settle after this chain; the level still advances only once.
    Chain({{0, 0}, {0, 1}});
    Settle();

    EXPECT_EQ(game->CurrentLvlId(), 1);
    EXPECT_NE(SavedText().find(R"("completedLevelsCount":1)"), std::string::npos) << SavedText();
    // A late report of the same level's end, a win or a loss, changes nothing.
    controller->CompleteLevel();
    controller->LoseLevel();
    EXPECT_EQ(game->CurrentLvlId(), 1);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 0.5);
    EXPECT_EQ(controller->gameView()->data()->currentLevel, 2);
    EXPECT_FALSE(controller->isInLevelEndMode());
}

TEST_F(GameManagerFlowTest, WinningTheLastLevelOpensTheGameCompletePopUpAfterTheLevelCompleteOneAndKeepsIt)
{
    WriteLevels(kThreeClassicLevels);
    WriteSave(R"({"completedLevelsCount":2,"bombsCount":4})");
    Start();
    Chain({{0, 0}, {0, 1}});
    Settle();

    EXPECT_EQ(game->CurrentLvlId(), 2);
    EXPECT_EQ(game->DataManager()->Data().CompletedLevelsCount(), 2);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 1.0);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"GameCompletePopUp"});
    Seconds(10.0);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"GameCompletePopUp"});
    // The last level was created again under the popup.
    EXPECT_EQ(controller->gameView()->data()->currentLevel, 3);
}

TEST_F(GameManagerFlowTest, TheGameCompleteButtonsRateShareAndReplay)
{
    WriteLevels(kThreeClassicLevels);
    WriteSave(R"({"completedLevelsCount":2,"bombsCount":4})");
    Start();
    game->storeLink = "https://example.test/store";
    Chain({{0, 0}, {0, 1}});
    Settle();
    Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 1.0);
    ASSERT_FALSE(popUps().opened().empty());
    auto* popUp = dynamic_cast<UISystem::GameCompletePopUp*>(popUps().opened().back());
    ASSERT_NE(popUp, nullptr);

    popUp->m_RateButton->Click();
    EXPECT_EQ(systemServices().lastUrl, "https://example.test/store");
    popUp->m_ShareButton->Click();
    EXPECT_EQ(systemServices().lastShareText, "https://example.test/store");
    EXPECT_TRUE(popUps().IsOpened<UISystem::GameCompletePopUp>());

    const auto* before = controller->CurrentGame()->GameData();
    popUp->m_ReplayButton->Click();
    Seconds(1.0);
    EXPECT_FALSE(popUps().IsOpened<UISystem::GameCompletePopUp>());
    EXPECT_NE(controller->CurrentGame()->GameData(), nullptr);
    EXPECT_NE(controller->CurrentGame()->GameData(), before);
    EXPECT_EQ(game->CurrentLvlId(), 2);
}

TEST_F(GameManagerFlowTest, GoingToTheBackgroundAndQuittingWriteTheRecord)
{
    WriteLevels(kThreeClassicLevels);
    Start();
    game->DataManager()->Data().SetBombsCount(3);
    runtime.Pause(true);
    EXPECT_NE(SavedText().find(R"("bombsCount":3)"), std::string::npos) << SavedText();
    runtime.Pause(false);
    game->DataManager()->Data().SetBombsCount(8);
    runtime.Quit();
    EXPECT_NE(SavedText().find(R"("bombsCount":8)"), std::string::npos) << SavedText();
}

TEST_F(GameManagerFlowTest, TheSavedSwitchesSilenceMusicAndEffectsShortlyAfterStartUp)
{
    WriteLevels(kThreeClassicLevels);
    WriteSave(R"({"completedLevelsCount":0,"bombsCount":1,"isMusicOn":false,"isSoundsOn":true})");
    Start();
    Seconds(Managers::GameManager::kAudioCheckDelay + 0.05);
    float music = 0.0f;
    float effects = -1.0f;
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("music_vol", music));
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("effects_vol", effects));
    EXPECT_FLOAT_EQ(music, -80.0f);
    EXPECT_FLOAT_EQ(effects, 0.0f);
}

} // namespace
