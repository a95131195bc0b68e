/*
 * Tests the game's root object, first on bare collaborators and then in the whole scene. A scene
 * test writes the level list, and where needed a save, preferences or a fixed clock, before Start,
 * because start-up reads them. It then plays chains, presses buttons, pauses or lets frames run,
 * and compares the root's state, the open popups and the text on disk. Reward tests follow an
 * index and a countdown start kept in the preferences, while the daily bonus hangs on a due moment
 * in the save record. Seconds runs frames and moves the wall clock with them; Advance moves the
 * clock alone.
 */
#include "app/GameManager.h"
#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "base/Injector.h"
#include "base/RuntimeInjector.h"
#include "board/BallsManager.h"
#include "engine/core/Log.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/RewardTimer.h"
#include "services/SFXPlayer.h"
#include "support/GameSceneFixture.h"
#include "support/RuntimeFixture.h"
#include "ui/DailyBonusPopUp.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameView.h"
#include "ui/LoadingPopUp.h"
#include "ui/PopUpTemplates.h"
#include "ui/RewardsPopUp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace
{

// A root over collaborators that are never started: only its save record is used.
class GameManagerTest : public Support::RuntimeFixture
{
protected:
    // The components are added in the order in which they need each other: gameplay takes the
    // board, levels and UI, and the root takes the finished set.
    Managers::GameManager& MakeRoot()
    {
        auto& game = MakeObject("Game");
        auto& board = game.AddComponent<Managers::BallsManager>(Managers::BallsManager::Authored{});
        auto& levels = game.AddComponent<Managers::LevelManager>();
        auto& ui = game.AddComponent<Managers::UIManager>();
        auto& gameplay = game.AddComponent<Gameplay::GameplayController>(board, levels, ui);
        auto& runtimeInjector = game.AddComponent<Services::RuntimeInjector>();
        runtimeInjector.injector = &injector;
        return game.AddComponent<Managers::GameManager>(
            Managers::GameManager::Collaborators{player, ui, gameplay, levels, runtimeInjector, injector});
    }

    Services::SFXPlayer player;
    // The runtime injector holds a pointer to this object, so it has to outlive MakeRoot and
    // cannot be a local there.
    Services::Injector injector;
};

TEST_F(GameManagerTest, StartsFromTheSavedProgress)
{
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadData reads it.
    std::ofstream(persistentPath / "save.json") << R"({"completedLevelsCount":4,"bombsCount":2})";
    auto& manager = MakeRoot();
    // There is no data manager before LoadData, so code that reaches the record through this
    // pointer must run after it.
    EXPECT_EQ(manager.DataManager(), nullptr);
    manager.LoadData();
    ASSERT_NE(manager.DataManager(), nullptr);
    EXPECT_EQ(manager.CurrentLvlId(), 4);
    EXPECT_EQ(manager.DataManager()->Data().BombsCount(), 2);
    // No level list is loaded here, and the id is taken as it is given.
    manager.SetCurrentLvlId(9);
    EXPECT_EQ(manager.CurrentLvlId(), 9);
}

TEST_F(GameManagerTest, AFirstStartPlaysTheFirstLevel)
{
    auto& manager = MakeRoot();
    manager.LoadData();
    EXPECT_EQ(manager.CurrentLvlId(), 0);
    EXPECT_EQ(manager.DataManager()->Data().BombsCount(), 15);
}

} // namespace

namespace
{

// One move and a target of 2 let a single chain of two balls win a level. The three levels have
// the ids 0 to 2 and are shown to the player as 1 to 3.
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
    // The view counts levels from 1 while the root counts from 0, so id 0 shows as level 1.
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

// A saved level and the one played in its place. With ids 0 to 2, a saved 7 is brought down to 2
// and a saved -3 up to 0.
struct SavedLevelCase
{
    int saved;
    int played;
    /** the error line after the save file's path */
    const char* problem;
};

class GameManagerSavedLevelTest : public GameSceneFixture,
                                  public ::testing::WithParamInterface<SavedLevelCase>
{
};

TEST_P(GameManagerSavedLevelTest, ASavedLevelOutsideTheListStartsTheNearestLevelWithAnErrorLine)
{
    const SavedLevelCase& c = GetParam();
    WriteLevels(kThreeClassicLevels);
    WriteSave(R"({"completedLevelsCount":)" + std::to_string(c.saved) + R"(,"bombsCount":1})");
    // Must exist before Start, since the error line is written during start-up.
    Engine::LogCapture log;
    Start();

    EXPECT_EQ(game->CurrentLvlId(), c.played);
    const std::string expected = (persistentPath / "save.json").string() + c.problem;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, expected)) << expected;
    // The record keeps the saved value until real progress replaces it; a negative one reads as 0.
    EXPECT_EQ(game->DataManager()->Data().CompletedLevelsCount(), std::max(c.saved, 0));
}

// The two lines arise at different steps. A negative count is already replaced while the record is
// read, as its text shows, whereas 7 is a valid count in itself and fails only against the list of
// three levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerSavedLevelTest,
    ::testing::Values(
        SavedLevelCase{7, 2,
                       ": the saved level 7 lies beyond the level list (3 levels); playing the last level"},
        SavedLevelCase{-3, 0, ": \"completedLevelsCount\" is -3, below 0; it reads as 0"}));

TEST_F(GameManagerFlowTest, AWinStoresTheNextLevelAndWritesItToDiskAtOnce)
{
    WriteLevels(kThreeClassicLevels);
    Start();
    // Two columns settle after this chain; the level still advances only once.
    Chain({{0, 0}, {0, 1}});
    Settle();

    EXPECT_EQ(game->CurrentLvlId(), 1);
    // The level complete popup is still open at this point, so the write does not wait for it to
    // close.
    EXPECT_NE(SavedText().find(R"("completedLevelsCount":1)"), std::string::npos) << SavedText();
    // A late report of the same level's end, a win or a loss, changes nothing.
    controller->CompleteLevel();
    controller->LoseLevel();
    EXPECT_EQ(game->CurrentLvlId(), 1);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    // Waits out the popup's clip, after which the view has level 2 and the level-end mode is over.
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

    // There is no id 3 to go on to, so the played level and the stored count both stay at 2; a
    // stored 3 would lie outside the list at the next start.
    EXPECT_EQ(game->CurrentLvlId(), 2);
    EXPECT_EQ(game->DataManager()->Data().CompletedLevelsCount(), 2);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 1.0);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"GameCompletePopUp"});
    // Unlike the level complete popup, this one has no clip that ends it, so a long wait must
    // leave it open.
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
    // Set before the win, so the link is in place when the popup opens. Both the rate and the
    // share button use it.
    game->settings.storeLink = "https://example.test/store";
    Chain({{0, 0}, {0, 1}});
    Settle();
    Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 1.0);
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing is
    // open.
    ASSERT_FALSE(popUps().opened().empty());
    auto* popUp = dynamic_cast<UISystem::GameCompletePopUp*>(popUps().opened().back());
    ASSERT_NE(popUp, nullptr);

    popUp->m_RateButton->Click();
    EXPECT_EQ(systemServices().lastUrl, "https://example.test/store");
    popUp->m_ShareButton->Click();
    EXPECT_EQ(systemServices().lastShareText, "https://example.test/store");
    EXPECT_TRUE(popUps().IsOpened<UISystem::GameCompletePopUp>());

    // Kept only to compare addresses. The replay makes new game data, so this pointer must not be
    // followed after the press.
    const auto* before = controller->CurrentGame()->GameData();
    popUp->m_ReplayButton->Click();
    Seconds(1.0);
    EXPECT_FALSE(popUps().IsOpened<UISystem::GameCompletePopUp>());
    EXPECT_NE(controller->CurrentGame()->GameData(), nullptr);
    EXPECT_NE(controller->CurrentGame()->GameData(), before);
    EXPECT_EQ(game->CurrentLvlId(), 2);
}

TEST_F(GameManagerFlowTest, ThePopUpsWhosePressesCallTheRootNameItAsTheirReceiver)
{
    WriteLevels(kThreeClassicLevels);
    Start();
    // Opens the popup directly, so no level has to be won first.
    game->ShowGameComplete();
    Seconds(1.0);
    auto* complete = dynamic_cast<UISystem::GameCompletePopUp*>(popUps().opened().back());
    ASSERT_NE(complete, nullptr);
    // A token never set reads as expired too: only a named receiver that lives reads as not expired.
    EXPECT_FALSE(complete->data().receiver.expired());

    game->OpenRewardsPopUp();
    Seconds(1.0);
    // The game complete popup has not been closed, so this relies on the popup opened last being
    // at the back of the list.
    auto* rewards = dynamic_cast<UISystem::RewardsPopUp*>(popUps().opened().back());
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->data().receiver.expired());
}

TEST_F(GameManagerFlowTest, GoingToTheBackgroundAndQuittingWriteTheRecord)
{
    WriteLevels(kThreeClassicLevels);
    Start();
    // The record is changed without a call to save, so the 3 can reach the disk only through the
    // pause.
    game->DataManager()->Data().SetBombsCount(3);
    runtime.Pause(true);
    EXPECT_NE(SavedText().find(R"("bombsCount":3)"), std::string::npos) << SavedText();
    runtime.Pause(false);
    // A different number from the one written on pausing, so finding it proves a second write on
    // quitting.
    game->DataManager()->Data().SetBombsCount(8);
    runtime.Quit();
    EXPECT_NE(SavedText().find(R"("bombsCount":8)"), std::string::npos) << SavedText();
}

TEST_F(GameManagerFlowTest, TheSavedSwitchesSilenceMusicAndEffectsShortlyAfterStartUp)
{
    WriteLevels(kThreeClassicLevels);
    WriteSave(R"({"completedLevelsCount":0,"bombsCount":1,"isMusicOn":false,"isSoundsOn":true})");
    Start();
    // The saved switches are applied only after this delay, so reading the mixer right after Start
    // would be too early.
    Seconds(Managers::GameManager::kAudioCheckDelay + 0.05);
    float music = 0.0f;
    // Starts at a value other than the expected 0, as music does with its -80, so a variable left
    // unwritten cannot pass.
    float effects = -1.0f;
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("music_vol", music));
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("effects_vol", effects));
    EXPECT_FLOAT_EQ(music, -80.0f);
    EXPECT_FLOAT_EQ(effects, 0.0f);
}

// The reward series and the daily bonus over the whole scene, whose ad networks are simulated and answer
// a few frames after a request.
class GameManagerRewardsTest : public GameSceneFixture
{
protected:
    static constexpr std::int64_t kSecond = Engine::WallClock::kTicksPerSecond;

    // Fixes the clock before Start, because the reward countdown and the bonus check both read it
    // during start-up. Whatever start-up should find in the preferences or the save must be stored
    // before this call; the level list is written here.
    void StartAt(int hour, int minute = 0)
    {
        now = Engine::WallClock::FromCalendar(2026, 6, 1, hour, minute, 0);
        runtime.clock().FixAt(now);
        WriteLevels(kThreeClassicLevels);
        Start();
    }

    // The preference holds the moment the countdown began, not the moment it ends. A start 3600 s
    // ago thus leaves 7200 of the 10800 s.
    void StoreTimerStart(std::int64_t ticks)
    {
        runtime.preferences().SetString(Services::RewardTimer::TimerKey, std::to_string(ticks));
    }

    // Starts from 5 bombs, so a bonus of one shows as 6. Ticks of 0 stand for a record with no due
    // moment yet.
    void SaveWithBonusAt(std::int64_t ticks)
    {
        WriteSave(R"({"completedLevelsCount":0,"bombsCount":5,"isMusicOn":true,"isSoundsOn":true,)"
                  R"("isNotificationsOn":true,"nextDailyBonusTicks":)" +
                  std::to_string(ticks) + "}");
    }

    UISystem::RewardsPopUp* RewardsPopUp()
    {
        // Null when no popup is open or the last one is of another kind; a test has to rule that
        // out before using the result.
        return dynamic_cast<UISystem::RewardsPopUp*>(popUps().opened().empty() ? nullptr
                                                                               : popUps().opened().back());
    }

    /** opens the popup and presses the button of the reward offered now */
    void CollectOffered()
    {
        game->OpenRewardsPopUp();
        Seconds(1.0);
        UISystem::RewardsPopUp* popUp = RewardsPopUp();
        ASSERT_NE(popUp, nullptr);
        const auto offered = static_cast<std::size_t>(popUp->data().CollectableId);
        // Also catches a negative id, which the cast turns into a number far above the size.
        ASSERT_LT(offered, popUp->collectButtons().size());
        popUp->collectButtons()[offered].Button().Click();
    }

    Model::AdSettings& AdSettings() { return game->adManager()->settings(); }

    // Returns no value when the file does not exist, which keeps that case apart from an empty
    // file.
    std::optional<std::string> StoredPreferences()
    {
        std::ifstream in(persistentPath / "prefs.json");
        if (!in)
        {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::int64_t now = 0;
};

TEST_F(GameManagerRewardsTest, AFirstRunOffersTheFirstRewardAtOnce)
{
    StartAt(9);
    ASSERT_NE(game->rewardTimer(), nullptr);
    // No countdown start is stored on a first run, and that counts as a finished countdown.
    EXPECT_TRUE(game->rewardTimer()->IsCompleted());
    game->OpenRewardsPopUp();
    Seconds(1.0);
    ASSERT_NE(RewardsPopUp(), nullptr);
    EXPECT_EQ(RewardsPopUp()->data().CollectableId, 0);
    EXPECT_FALSE(RewardsPopUp()->timerText().gameObject().activeSelf());
}

TEST_F(GameManagerRewardsTest, EachWatchedVideoPaysTheNextPayoutAndOffersTheNextReward)
{
    StartAt(9);
    const std::int32_t bombs = controller->CurrentBombsCount();
    CollectOffered();
    Seconds(0.5);
    EXPECT_EQ(controller->CurrentBombsCount(), bombs + 1);
    EXPECT_EQ(game->RewardIndex(), 1);
    EXPECT_FALSE(popUps().IsOpened<UISystem::LoadingPopUp>());
    ASSERT_TRUE(popUps().IsOpened<UISystem::RewardsPopUp>()) << "the popup reopens on the next reward";
    EXPECT_EQ(RewardsPopUp()->data().CollectableId, 1);
    ASSERT_TRUE(StoredPreferences().has_value());
    EXPECT_NE(StoredPreferences()->find(R"("reward_index":1)"), std::string::npos) << *StoredPreferences();
    // The index and the bombs are both on disk with no pause or quit in between, so the payout and
    // the step to the next reward survive a sudden end together.
    EXPECT_NE(SavedText().find(R"("bombsCount":)" + std::to_string(bombs + 1)), std::string::npos);

    CollectOffered();
    Seconds(0.5);
    // The 3 is the sum of the first two payouts, 1 and 2, counted from the start of the test.
    EXPECT_EQ(controller->CurrentBombsCount(), bombs + 3);
    EXPECT_EQ(game->RewardIndex(), 2);
}

TEST_F(GameManagerRewardsTest, TheLastRewardStartsAFullCountdownAndTheSeriesOverAgain)
{
    // Index 2 is the last of the three rewards. It is stored before the start because the root
    // takes its index from the preferences then.
    runtime.preferences().SetInt(Managers::GameManager::kRewardIndexKey, 2);
    StartAt(9);
    const std::int32_t bombs = controller->CurrentBombsCount();
    CollectOffered();
    Seconds(0.5);
    // Here the 3 is the third payout alone, as the first two rewards were skipped.
    EXPECT_EQ(controller->CurrentBombsCount(), bombs + 3);
    EXPECT_EQ(game->RewardIndex(), 0);
    EXPECT_FALSE(popUps().IsOpened<UISystem::RewardsPopUp>()) << "nothing is left to offer";
    EXPECT_FALSE(game->rewardTimer()->IsCompleted());
    ASSERT_TRUE(StoredPreferences().has_value());
    EXPECT_NE(StoredPreferences()->find(R"("reward_index":0)"), std::string::npos);
    EXPECT_NE(StoredPreferences()->find(R"("reward-timer":")"), std::string::npos);

    game->OpenRewardsPopUp();
    Frames(1);
    UISystem::RewardsPopUp* popUp = RewardsPopUp();
    ASSERT_NE(popUp, nullptr);
    // Part of a second has already gone since the reward, so the text does not cut fractions off:
    // about 10799.5 s left still reads as three full hours, and a second later 10798.5 s reads as
    // 2:59:59.
    EXPECT_EQ(popUp->timerText().text(), "3:00:00");
    for (const UISystem::RewardButton& button : popUp->collectButtons())
    {
        EXPECT_FALSE(button.Button().interactable());
    }
    Seconds(1.0);
    EXPECT_EQ(popUp->timerText().text(), "2:59:59");
}

TEST_F(GameManagerRewardsTest, AVideoClosedOrMissingClosesTheLoadingPopUpAndKeepsTheSameReward)
{
    StartAt(9);
    const std::int32_t bombs = controller->CurrentBombsCount();
    for (const char* answer : {"close", "nofill"})
    {
        SCOPED_TRACE(answer);
        AdSettings().simulatedAdResult = answer;
        CollectOffered();
        Seconds(1.5);
        EXPECT_FALSE(popUps().IsOpened<UISystem::LoadingPopUp>());
        // After a video that paid nothing the rewards popup stays closed, whereas a paid one
        // reopens it on the next offer.
        EXPECT_FALSE(popUps().IsOpened<UISystem::RewardsPopUp>());
        EXPECT_EQ(controller->CurrentBombsCount(), bombs);
        EXPECT_EQ(game->RewardIndex(), 0);
    }
    AdSettings().simulatedAdResult = "reward";
    CollectOffered();
    Seconds(1.5);
    EXPECT_EQ(controller->CurrentBombsCount(), bombs + 1) << "the same first reward was still offered";
}

TEST_F(GameManagerRewardsTest, WithoutAnAdServiceTheLoadingPopUpNeverWaits)
{
    StartAt(9);
    game->SetAdManager(nullptr);
    const std::int32_t bombs = controller->CurrentBombsCount();
    game->CollectReward(0);
    // No frame runs between the call and this check, so the loading popup must not be open when
    // CollectReward returns.
    EXPECT_FALSE(popUps().IsOpened<UISystem::LoadingPopUp>());
    EXPECT_EQ(controller->CurrentBombsCount(), bombs);
}

class GameManagerRewardIndexTest : public GameSceneFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(GameManagerRewardIndexTest, ABrokenStoredRewardIndexOffersTheFirstRewardWithAnErrorLine)
{
    const int stored = GetParam();
    runtime.preferences().SetInt(Managers::GameManager::kRewardIndexKey, stored);
    Engine::LogCapture capture;
    WriteLevels(kThreeClassicLevels);
    Start();
    EXPECT_EQ(game->RewardIndex(), 0);
    bool reported = false;
    for (const Engine::LogLine& line : capture.Lines())
    {
        // Matches only the piece with the number, so the rest of the wording may change without
        // breaking the test.
        reported =
            reported || (line.level == Engine::LogLevel::Error &&
                         line.text.find("reward index " + std::to_string(stored)) != std::string::npos);
    }
    EXPECT_TRUE(reported);
}

// The three rewards have the indices 0 to 2, so -1 lies just below the range, 3 just above it and
// 70 far outside.
INSTANTIATE_TEST_SUITE_P(Cases, GameManagerRewardIndexTest, ::testing::Values(-1, 3, 70));

TEST_F(GameManagerRewardsTest, GoingToTheBackgroundStopsTheCountdownAndReturningResumesItFromItsStart)
{
    StartAt(9);
    StoreTimerStart(now - 3600 * kSecond);
    // The start was stored while the scene was already running, so a return to the foreground is
    // used to make the timer read it: 10800 - 3600 = 7200 s left.
    runtime.Pause(false);
    ASSERT_FALSE(game->rewardTimer()->IsCompleted());
    EXPECT_NEAR(game->rewardTimer()->TimeDelta(), 7200.0, 0.05);
    runtime.Pause(true);
    const double paused = game->rewardTimer()->TimeDelta();
    Seconds(3.0);
    EXPECT_DOUBLE_EQ(game->rewardTimer()->TimeDelta(), paused) << "no count in the background";
    runtime.clock().Advance(1800.0);
    runtime.Pause(false);
    // On return the time is worked out afresh from the stored start. The 3 s of frames and the
    // 1800 s of clock spent in the background both count, which leaves 5397 s.
    EXPECT_NEAR(game->rewardTimer()->TimeDelta(), 7200.0 - 1800.0 - 3.0, 0.05);

    runtime.Pause(true);
    // 7200 s is more than the 5397 s left, so the countdown runs out while the game is in the
    // background.
    runtime.clock().Advance(7200.0);
    runtime.Pause(false);
    EXPECT_TRUE(game->rewardTimer()->IsCompleted());
    Seconds(2.0);
    EXPECT_TRUE(game->rewardTimer()->IsCompleted()) << "a finished countdown does not start again";
}

// A countdown start relative to the launch, and what should be left of it. A negative
// startedSecondsAgo puts the start in the future, as happens when the clock is set back.
struct RestartCase
{
    const char* what;
    std::int64_t startedSecondsAgo;
    bool completed;
    double left;
};

class GameManagerRestartTest : public GameManagerRewardsTest,
                               public ::testing::WithParamInterface<RestartCase>
{
};

TEST_P(GameManagerRestartTest, ACountdownGoesOnAcrossRestartsByTheWallClock)
{
    const RestartCase& c = GetParam();
    // The moment is built again here because now is still 0 until StartAt runs, and StartAt must
    // come after the start is stored.
    StoreTimerStart(Engine::WallClock::FromCalendar(2026, 6, 1, 9, 0, 0) - c.startedSecondsAgo * kSecond);
    StartAt(9);
    EXPECT_EQ(game->rewardTimer()->IsCompleted(), c.completed);
    EXPECT_NEAR(game->rewardTimer()->TimeDelta(), c.left, 0.05);
}

// Of the 10800 s, two hours leave 3600 and four hours leave none. A start one hour ahead would
// give 14400 s, but the time left is held to the full 10800.
INSTANTIATE_TEST_SUITE_P(Cases, GameManagerRestartTest,
                         ::testing::Values(RestartCase{"closed for two hours", 7200, false, 3600.0},
                                           RestartCase{"closed for four hours", 14400, true, 0.0},
                                           RestartCase{"clock set back an hour", -3600, false, 10800.0}));

// One start-up: the time of day, the stored due moment if scheduled is true, and the result.
// Without scheduled the record stores 0 and storedDay has no effect.
struct BonusCase
{
    const char* what;
    int hour, minute;
    bool scheduled;
    /** the stored and the expected next due moments: noon, days after 1 June 2026 */
    int storedDay;
    bool popUp;
    int nextDay;
};

class GameManagerBonusTest : public GameManagerRewardsTest, public ::testing::WithParamInterface<BonusCase>
{
};

TEST_P(GameManagerBonusTest, TheStartUpCheckGrantsADueBonusAndSchedulesTheNextNoon)
{
    const BonusCase& c = GetParam();
    // Day 0 is noon on 1 June, and a negative day lies before it. Starting the product with
    // kSecond keeps it in 64 bits.
    const auto noonOf = [](int day)
    { return Engine::WallClock::FromCalendar(2026, 6, 1, 12, 0, 0) + kSecond * 3600 * 24 * day; };
    SaveWithBonusAt(c.scheduled ? noonOf(c.storedDay) : 0);
    Engine::LogCapture capture;
    StartAt(c.hour, c.minute);
    EXPECT_EQ(game->DataManager()->Data().NextDailyBonusTicks(), noonOf(c.nextDay));
    // The grant is reported at the Error level, so this line serves as the sign that a bonus was
    // given, and its absence as the sign that none was.
    EXPECT_EQ(capture.Contains(Engine::LogLevel::Error, "Collect daily bonus"), c.popUp);
    Frames(2);
    EXPECT_EQ(popUps().IsOpened<UISystem::DailyBonusPopUp>(), c.popUp);
    Seconds(2.0);
    EXPECT_EQ(controller->CurrentBombsCount(), c.popUp ? 6 : 5);
    // The bonus popup closes by itself within the wait, without a press.
    EXPECT_FALSE(popUps().IsOpened<UISystem::DailyBonusPopUp>());
}

// In every row the next due moment is the first noon after the current time, whatever was stored.
// A bonus is given only if the stored noon has passed, and just once: five missed days still take
// the bombs from 5 to 6. A noon too far ahead, as in the rows with day 1 and 3650, is pulled back
// to today's without a bonus.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerBonusTest,
    ::testing::Values(BonusCase{"new record in the morning", 9, 0, false, 0, false, 0},
                      BonusCase{"new record in the afternoon", 15, 0, false, 0, false, 1},
                      BonusCase{"today's noon passed", 12, 30, true, 0, true, 1},
                      BonusCase{"a minute before noon", 11, 59, true, 0, false, 0},
                      BonusCase{"yesterday's noon, in the morning", 9, 0, true, -1, true, 0},
                      BonusCase{"several days missed", 18, 0, true, -5, true, 1},
                      BonusCase{"clock set back before the due noon", 11, 0, true, 0, false, 0},
                      BonusCase{"due more than a day ahead", 8, 0, true, 1, false, 0},
                      BonusCase{"a clock once set years ahead", 8, 0, true, 3650, false, 0}));

TEST_F(GameManagerRewardsTest, ReturningToTheForegroundChecksTheBonusAgain)
{
    SaveWithBonusAt(Engine::WallClock::FromCalendar(2026, 6, 1, 12, 0, 0));
    StartAt(11);
    EXPECT_FALSE(popUps().IsOpened<UISystem::DailyBonusPopUp>());
    runtime.Pause(true);
    // Moves the clock from 11:00 to 13:00, past the stored noon, so the return finds the bonus due
    // and sets the next one for 2 June.
    runtime.clock().Advance(2 * 3600.0);
    runtime.Pause(false);
    Frames(2);
    EXPECT_TRUE(popUps().IsOpened<UISystem::DailyBonusPopUp>());
    EXPECT_EQ(game->DataManager()->Data().NextDailyBonusTicks(),
              Engine::WallClock::FromCalendar(2026, 6, 2, 12, 0, 0));
    // A second return at the same hour finds the due moment already moved to the next day, so it
    // adds nothing.
    runtime.Pause(true);
    runtime.Pause(false);
    Seconds(2.0);
    EXPECT_EQ(controller->CurrentBombsCount(), 6) << "one bonus per due moment";
}

} // namespace
