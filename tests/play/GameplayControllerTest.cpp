/*
 * Checks the controller that ties the board, the game mode, the save record and the screen
 * together. The first tests use a bare board, the next ones a controller that was never set up,
 * and the rest a whole game scene. Scene tests write their JSON files first, because Start reads
 * them, then play chains or taps and let the board come to rest before they look at the result.
 * Between them they cover bombs, the end of a level, popups, stars and the steps of tutorial
 * lessons.
 */
#include "support/BoardFixture.h"
#include "support/GameSceneFixture.h"

#include "base/Injector.h"
#include "board/BallController.h"
#include "board/BallsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelManager.h"
#include "play/GameplayController.h"
#include "services/SFXConfig.h"
#include "services/SFXPlayer.h"
#include "support/RuntimeFixture.h"
#include "ui/GameView.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/PopUpTemplates.h"
#include "ui/SettingsSubView.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace
{

class GameplayControllerTest : public BoardFixture
{
protected:
    void SetUp() override { BuildBoard(); }
};

// The count starts at 15, grows to 17 and drops to 16 after one use. The save record is read next
// to the controller to show that the two never drift apart.
TEST_F(GameplayControllerTest, TakesItsBombsFromTheSaveRecordAndCopiesEveryChangeBack)
{
    EXPECT_EQ(controller->CurrentBombsCount(), 15);
    controller->AddBombs(2);
    EXPECT_EQ(flow->DataManager()->Data().BombsCount(), 17);
    controller->OnBombUsed();
    EXPECT_EQ(controller->CurrentBombsCount(), 16);
    EXPECT_EQ(flow->DataManager()->Data().BombsCount(), 16);
}

TEST_F(GameplayControllerTest, WithoutBombsTheBombButtonAndASpentBombDoNothing)
{
    // A negative grant empties the stock, whatever it started with.
    controller->AddBombs(-controller->CurrentBombsCount());
    controller->UseBomb();
    EXPECT_FALSE(board.balls->IsBombSelected());
    // Spending a bomb at zero must leave 0, not -1.
    controller->OnBombUsed();
    EXPECT_EQ(controller->CurrentBombsCount(), 0);
}

TEST_F(GameplayControllerTest, RelaysEveryEndOfMoveOfTheBoard)
{
    int moves = 0;
    auto connection = controller->OnMoveComplete.Subscribe([&] { ++moves; });
    Paint({"RRGBGB"});
    // The chain takes one ball from each of two columns, and each column reports its own end of
    // move, so a single chain gives two events.
    Chain({{6, 0}, {6, 1}});
    ASSERT_TRUE(RunUntilRest());
    EXPECT_EQ(moves, 2);
}

TEST_F(GameplayControllerTest, ABlastSpendsOneBomb)
{
    controller->UseBomb();
    Tap(3, 3);
    EXPECT_EQ(controller->CurrentBombsCount(), 14);
    EXPECT_FALSE(board.balls->IsBombSelected());
}

} // namespace

namespace
{

// A scene wired without the root: the level steps that need it refuse loudly instead of running half.
class GameplayControllerNotSetUpTest : public Support::RuntimeFixture
{
protected:
    // Builds the components but leaves out Setup. The scene's objects own them, so the controller
    // is held as a plain pointer.
    GameplayControllerNotSetUpTest()
    {
        auto& board =
            MakeObject("Board").AddComponent<Managers::BallsManager>(Managers::BallsManager::Authored{});
        auto& gameplay = MakeObject("Gameplay");
        controller = &gameplay.AddComponent<Gameplay::GameplayController>(
            board, gameplay.AddComponent<Managers::LevelManager>(),
            gameplay.AddComponent<Managers::UIManager>());
        _started = controller->OnLevelStarted.Subscribe([this] { ++levelsStarted; });
        _moved = controller->OnMoveComplete.Subscribe([this] { ++movesCompleted; });
    }

    Gameplay::GameplayController* controller = nullptr;
    int levelsStarted = 0;
    int movesCompleted = 0;

private:
    Engine::ScopedConnection _started;
    Engine::ScopedConnection _moved;
};

TEST_F(GameplayControllerNotSetUpTest, LevelStepsBeforeSetupWriteAnErrorAndDoNothing)
{
    // The operation is the name expected in the error line. StartGame is refused under the name
    // CreatGame, so both entries expect the same text.
    const struct
    {
        std::string operation;
        std::function<void(Gameplay::GameplayController&)> run;
    } cases[] = {
        {"CreatGame", [](Gameplay::GameplayController& c) { c.CreatGame(); }},
        {"CreatGame", [](Gameplay::GameplayController& c) { c.StartGame(); }},
        {"CompleteLevel", [](Gameplay::GameplayController& c) { c.CompleteLevel(); }},
        {"LoseLevel", [](Gameplay::GameplayController& c) { c.LoseLevel(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operation);
        // A fresh capture for each case keeps the line of an earlier case from satisfying a later
        // one, which matters for the two that share a text.
        Engine::LogCapture log;
        c.run(*controller);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                                 "GameplayController: " + c.operation + " before Setup; nothing is done"));
        EXPECT_FALSE(controller->isInLevelEndMode());
    }
    EXPECT_EQ(levelsStarted, 0);
    EXPECT_EQ(movesCompleted, 0);
    EXPECT_EQ(controller->gameView(), nullptr);
}

class GameplayControllerFlowTest : public GameSceneFixture
{
protected:
    // Usable only once Start has built the screen, since both the view and its data are
    // dereferenced.
    const UISystem::GameViewData& ScreenData() { return *controller->gameView()->data(); }
};

TEST_F(GameplayControllerFlowTest, AWinOnTheLastMoveEndsTheLevelBeforeTheScreenShowsItsFinalCounters)
{
    WriteLevels(R"([{"moves": 1, "target": 2}, {"moves": 5, "target": 9}])");
    Start();
    // The state is sampled inside the event, because by the time the board has settled the order
    // of level end and move end can no longer be seen.
    std::vector<bool> endModeAtEachMove;
    auto connection = controller->OnMoveComplete.Subscribe(
        [&] { endModeAtEachMove.push_back(controller->isInLevelEndMode()); });
    Chain({{0, 0}, {0, 1}});
    Settle();

    // Already in the level end when the first column's move completes.
    ASSERT_FALSE(endModeAtEachMove.empty());
    EXPECT_TRUE(endModeAtEachMove.front());
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    // The mode let the won record go; the screen still holds and shows it.
    EXPECT_EQ(controller->CurrentGame()->GameData(), nullptr);
    // The screen's record must outlive the mode's own, which is already null here. It shows 2 of 2
    // balls and 1 - 1 = 0 moves.
    const auto* shown = dynamic_cast<const Model::ClassicGameData*>(ScreenData().gameData.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentTarget, 2);
    EXPECT_EQ(shown->movesCount, 0);

    // The next level starts when the popup's clip is over, so the test plays the clip's length and
    // half a second more. The screen counts levels from 1, so level id 1 reads as 2.
    Seconds(UISystem::PopUpTemplates::kLevelCompleteClipLength + 0.5);
    EXPECT_EQ(ScreenData().currentLevel, 2);
    EXPECT_EQ(Classic()->movesCount, 5);
}

TEST_F(GameplayControllerFlowTest, ALossByMovesShowsTheLosePopUpOnceAndRebuildsTheSameLevel)
{
    WriteLevels(R"([{"moves": 1, "target": 10}, {"moves": 1, "target": 2}])");
    Start();
    // With the old save gone, finding the file again after the loss proves that losing a level
    // writes it.
    std::filesystem::remove(persistentPath / "save.json");
    Engine::LogCapture log;
    Chain({{0, 0}, {0, 1}});
    Settle();

    EXPECT_TRUE(controller->isInLevelEndMode());
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelLosePopUp"});
    EXPECT_TRUE(std::filesystem::exists(persistentPath / "save.json"));
    EXPECT_EQ(game->CurrentLvlId(), 0);

    Seconds(2.0);
    // Both settled columns lost again; only the first loss showed the popup.
    EXPECT_EQ(log.Count("LevelLosePopUp's data :: LevelLosePopUpData"), 1);
    EXPECT_FALSE(controller->isInLevelEndMode());
    // Both levels in the list allow one move, so this alone would not tell them apart; the level
    // number 1 on the screen shows that the same one was rebuilt.
    EXPECT_EQ(Classic()->movesCount, 1);
    EXPECT_EQ(Classic()->currentTarget, 0);
    EXPECT_EQ(ScreenData().currentLevel, 1);
}

// No chain is played, so no move ever ends. The clock of 1 second still runs at 0.9 and has run
// out at 1.1, and the loss has to come from it alone.
TEST_F(GameplayControllerFlowTest, TheTimeChallengeIsLostByItsClockOutsideAnyMove)
{
    WriteLevels(R"([{"type": "time", "time": 1, "target": 10}])");
    Start();
    EXPECT_EQ(controller->CurrentGame()->Type(), Model::GameType::TimeChallenge);
    Seconds(0.9);
    EXPECT_FALSE(controller->isInLevelEndMode());
    Seconds(0.2);
    EXPECT_TRUE(controller->isInLevelEndMode());
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelLosePopUp"});
}

TEST_F(GameplayControllerFlowTest, EachLevelStartsWithItsSoundAndATimeChallengeEndsWithTheTimeOut)
{
    // The data folder of the test has no sound list of its own here, so the game's real one is
    // copied in before Start.
    std::filesystem::copy_file(std::filesystem::path(LINKFALL_DATA_DIR) / "Sounds.json",
                               dataPath / "Sounds.json");
    WriteLevels(R"([{"type": "time", "time": 1, "target": 10}])");
    Start();
    Services::SFXPlayer& player = *controller->sfxPlayer;
    // A sound counts as playing when some source holds the clip of its type and is running. A type
    // without a configuration counts as silent.
    const auto playing = [&](Services::SoundType type)
    {
        const Services::SFXConfig* config = player.FindConfig(type);
        return config != nullptr &&
               std::any_of(player.Sources().begin(), player.Sources().end(),
                           [&](const Engine::AudioSource* source)
                           { return source->clip() == config->Clip() && source->isPlaying(); });
    };
    EXPECT_TRUE(playing(Services::SoundType::StartLevel));
    EXPECT_FALSE(playing(Services::SoundType::TimeOut));
    Seconds(1.1);
    ASSERT_TRUE(controller->isInLevelEndMode());
    // Running out of time plays two sounds together: its own and that of any lost level.
    EXPECT_TRUE(playing(Services::SoundType::TimeOut));
    EXPECT_TRUE(playing(Services::SoundType::LevelLose));
}

TEST_F(GameplayControllerFlowTest, AWonTimeChallengeIsNotLostWhenItsTimeWouldHaveRunOut)
{
    WriteLevels(R"([{"type": "time", "time": 1, "target": 2}, {"moves": 5, "target": 50}])");
    Start();
    Chain({{0, 0}, {0, 1}});
    Settle();
    EXPECT_TRUE(controller->isInLevelEndMode());
    // The clock would have run out after 1 second. Waiting 1.5 shows that it no longer decides
    // anything once the level is won; a late loss would add a second popup.
    Seconds(1.5);
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    EXPECT_EQ(game->CurrentLvlId(), 1);
}

TEST_F(GameplayControllerFlowTest, LeavingATimeChallengeForAnotherModeStopsItsClock)
{
    WriteLevels(R"([{"type": "time", "time": 1, "target": 10}, {"moves": 5, "target": 50}])");
    Start();
    // The replay loads whichever level is current, so changing the id first turns it into a switch
    // from the timed level to the classic one.
    game->SetCurrentLvlId(1);
    game->ReplayLevel();
    // Twice the old time limit passes, so a clock left running would have ended the new level.
    Seconds(2.0);
    EXPECT_EQ(controller->CurrentGame()->Type(), Model::GameType::Classic);
    EXPECT_FALSE(controller->isInLevelEndMode());
    EXPECT_TRUE(OpenPopUps().empty());
}

struct ColourCase
{
    const char* targets;
    const char* popUp;
};

class ColourChallengeTest : public GameplayControllerFlowTest,
                            public ::testing::WithParamInterface<ColourCase>
{
};

// The chain counts as 2 red balls. That meets a target of 2 red and misses one of 2 blue, and as
// the level has a single move it is decided either way at once.
TEST_P(ColourChallengeTest, CountsAChainAsTheColourOfItsFirstBall)
{
    WriteLevels(std::string(R"([{"type": "color", "moves": 1, "targets": )") + GetParam().targets + "}]");
    Start();
    Chain({{0, 0}, {0, 1}});
    Settle();
    EXPECT_TRUE(controller->isInLevelEndMode());
    EXPECT_EQ(OpenPopUps(), std::vector<std::string>{GetParam().popUp});
}

INSTANTIATE_TEST_SUITE_P(GameplayControllerFlowTest, ColourChallengeTest,
                         ::testing::Values(ColourCase{R"({"Red": 2})", "LevelCompletePopUp"},
                                           ColourCase{R"({"Blue": 2})", "LevelLosePopUp"}));

// Without a chain the test waits for the clock to run out, which is how the timed case is lost.
struct LoseCase
{
    const char* level;
    bool chain;
    const char* progress;
};

class LoseProgressTest : public GameplayControllerFlowTest, public ::testing::WithParamInterface<LoseCase>
{
};

// The lose popup tells how close the player came; a colour counts only up to what it asks for.
TEST_P(LoseProgressTest, TheLevelLosePopUpShowsTheBallsCountedAgainstTheTarget)
{
    WriteLevels(std::string("[") + GetParam().level + "]");
    Start();
    if (GetParam().chain)
    {
        Chain({{0, 0}, {0, 1}});
        Settle();
    }
    else
    {
        Seconds(1.2);
    }
    ASSERT_EQ(OpenPopUps(), std::vector<std::string>{"LevelLosePopUp"});
    UISystem::LevelLosePopUp* popUp = nullptr;
    for (const auto& root : runtime.scene().roots())
    {
        // Keeps the first popup found and only searches further roots while there is none.
        popUp = popUp != nullptr ? popUp : root->GetComponentInChildren<UISystem::LevelLosePopUp>();
    }
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->m_ProgressText, nullptr);
    EXPECT_EQ(popUp->m_ProgressText->text(), GetParam().progress);
}

// Each chain collects 2 red balls. Against 5 red and 2 blue that is 2 of 7. Against 1 red and 2
// blue the second red ball is surplus, so the text is 1/3 and not 2/3.
INSTANTIATE_TEST_SUITE_P(
    GameplayControllerFlowTest, LoseProgressTest,
    ::testing::Values(
        LoseCase{R"({"moves": 1, "target": 10})", true, "2/10"},
        LoseCase{R"({"type": "color", "moves": 1, "targets": {"Red": 5, "Blue": 2}})", true, "2/7"},
        LoseCase{R"({"type": "color", "moves": 1, "targets": {"Red": 1, "Blue": 2}})", true, "1/3"},
        LoseCase{R"({"type": "time", "time": 1, "target": 10})", false, "0/10"}));

struct StarsCase
{
    const char* level;
    std::int32_t stars;
};

class StarsTest : public GameplayControllerFlowTest, public ::testing::WithParamInterface<StarsCase>
{
};

// A first chain wins each level: three moves leave two, ten seconds leave ten whole seconds.
TEST_P(StarsTest, TheLevelCompletePopUpShowsTheTargetReachedAndTheStarsWhatIsLeftEarns)
{
    // A second level is added so that the won one has a successor.
    WriteLevels(std::string("[") + GetParam().level + R"(, {"moves": 5, "target": 50}])");
    Start();
    Chain({{0, 0}, {0, 1}});
    Settle();
    ASSERT_EQ(OpenPopUps(), std::vector<std::string>{"LevelCompletePopUp"});
    UISystem::LevelCompletePopUp* popUp = nullptr;
    for (const auto& root : runtime.scene().roots())
    {
        popUp = popUp != nullptr ? popUp : root->GetComponentInChildren<UISystem::LevelCompletePopUp>();
    }
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->stars.size(), 3u);
    for (std::size_t i = 0; i < popUp->stars.size(); ++i)
    {
        const auto* image = popUp->stars[i]->gameObject().GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        // Stars fill from the left: with 2 earned, indexes 0 and 1 have the earned colour and
        // index 2 the empty one.
        const bool earned = static_cast<std::int32_t>(i) < GetParam().stars;
        EXPECT_EQ(image->color(), earned ? popUp->m_EarnedStarColor : popUp->m_EmptyStarColor)
            << "star " << i;
    }
    ASSERT_NE(popUp->m_ProgressText, nullptr);
    EXPECT_EQ(popUp->m_ProgressText->text(), "2/2");
}

// A limit is reached when what is left equals it. With 2 moves left, limits of 1 and 2 give three
// stars, 2 and 3 give two, and 3 and 4 still give one for the win. A level that sets no limits
// gives three. Timed levels compare whole seconds in the same way, so 10 left meets a limit of 10
// but not 11.
INSTANTIATE_TEST_SUITE_P(
    GameplayControllerFlowTest, StarsTest,
    ::testing::Values(
        StarsCase{R"({"moves": 3, "target": 2})", 3},
        StarsCase{R"({"moves": 3, "target": 2, "twoStars": 1, "threeStars": 2})", 3},
        StarsCase{R"({"moves": 3, "target": 2, "twoStars": 2, "threeStars": 3})", 2},
        StarsCase{R"({"moves": 3, "target": 2, "twoStars": 3, "threeStars": 4})", 1},
        StarsCase{R"({"type": "color", "moves": 3, "targets": {"Red": 2}, "twoStars": 2, "threeStars": 3})",
                  2},
        StarsCase{R"({"type": "time", "time": 10, "target": 2, "twoStars": 10, "threeStars": 11})", 2},
        StarsCase{R"({"type": "time", "time": 10, "target": 2, "twoStars": 11, "threeStars": 12})", 1}));

TEST_F(GameplayControllerFlowTest, ALevelWithoutARecordKeepsThePreviousModeAndRecord)
{
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    Start();
    Chain({{0, 0}, {0, 1}});
    Settle();
    const auto* before = controller->CurrentGame()->GameData();
    // The list has one level, so id 5 has no record. The earlier game goes on with the same record
    // and its 4 - 1 = 3 moves, while the screen already shows the number 6.
    game->SetCurrentLvlId(5);
    game->ReplayLevel();
    EXPECT_EQ(controller->CurrentGame()->GameData(), before);
    EXPECT_EQ(Classic()->movesCount, 3);
    EXPECT_EQ(ScreenData().currentLevel, 6);
}

TEST_F(GameplayControllerFlowTest, AnEmptyLevelListGivesABoardWithoutRulesAndAnErrorLine)
{
    WriteLevels("[]");
    Engine::LogCapture log;
    Start();
    // Without an earlier mode there is nothing to fall back on, so CurrentGame() is null. The
    // chain below shows that the board can still be played in that state.
    EXPECT_EQ(controller->CurrentGame(), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "GameplayController: level 0 has no record and no mode was played before; the board "
                     "has no rules"));
    Chain({{0, 0}, {0, 1}});
    Settle();
    EXPECT_FALSE(controller->isInLevelEndMode());
}

TEST_F(GameplayControllerFlowTest, GrantedBombsReachTheDiskAndTheScreenAtOnce)
{
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    Start();
    controller->AddBombs(3);
    // The file is read straight after the grant, with no frame in between, so saving must not wait
    // for a later step.
    EXPECT_NE(SavedText().find(R"("bombsCount":18)"), std::string::npos) << SavedText();
    EXPECT_EQ(controller->gameView()->parts().m_BombButtonText.text(), "18");

    controller->UseBomb();
    Tap(3, 3);
    EXPECT_EQ(controller->CurrentBombsCount(), 17);
    // The blast takes the count from 18 to 17, and the button's text and armed look have to follow
    // it.
    EXPECT_EQ(controller->gameView()->parts().m_BombButtonText.text(), "17");
    EXPECT_FALSE(controller->gameView()->isBombActivated);
}

TEST_F(GameplayControllerFlowTest, TheBKeyPressesTheBombButtonWithItsArmedLook)
{
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    Start();
    UISystem::GameView& view = *controller->gameView();
    Engine::LogCapture log;
    // The key is only queued here; the frame that follows handles it.
    runtime.input().QueueKey(Engine::Key::B);
    Frames(1);
    EXPECT_TRUE(balls->IsBombSelected());
    EXPECT_TRUE(view.isBombActivated);
    EXPECT_TRUE(view.parts().m_BombAnimator.GetBool(UISystem::GameView::BombActivation()));
    EXPECT_TRUE(log.Contains("m_BombButton_click"));
    EXPECT_TRUE(log.Contains("bombCount = 15"));

    // A second press puts the bomb away again, just like a second press of the button.
    runtime.input().QueueKey(Engine::Key::B);
    Frames(1);
    EXPECT_FALSE(balls->IsBombSelected());
    EXPECT_FALSE(view.isBombActivated);
}

TEST_F(GameplayControllerFlowTest, ABombArmedForTheLastLevelIsDisarmedWhenTheNextOneStarts)
{
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    Start();
    controller->gameView()->parts().m_BombButton.Click();
    ASSERT_TRUE(balls->IsBombSelected());
    game->ReplayLevel();
    // The armed state lives both on the board and in the view, so both are checked. Disarming this
    // way costs no bomb, hence still 15.
    EXPECT_FALSE(balls->IsBombSelected());
    EXPECT_FALSE(controller->gameView()->isBombActivated);
    EXPECT_EQ(controller->CurrentBombsCount(), 15);
}

TEST_F(GameplayControllerFlowTest, FixedBallsTakeTheirKindAtEachLevelStart)
{
    WriteData("Balls.json", R"([
        {"name": "RedBall", "type": "Red", "sprite": "ball", "color": "#EF4B5C"},
        {"name": "BlueBall", "type": "Blue", "sprite": "ball", "color": "#3B82F6"},
        {"name": "SpecialBall", "type": "Special", "sprite": "ball_special", "color": "#FFFFFF"}])");
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": false, "randomColor": false, "ball": "Blue",
                                         "staticBalls": [[2, 1], [4, 3]]}])");
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    Start();
    ASSERT_NE(controller->lvlConfig(), nullptr);
    // Cells are given as row and column, in the order used by the staticBalls entries above.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{2, 1}, {4, 3}})
    {
        EXPECT_EQ(balls->Generator()->GetBall(row, column)->BallData().Type(), Model::BallType::Blue);
    }
    // A replay refills the board, so the fixed kind has to be applied again and not just at the
    // first start.
    game->ReplayLevel();
    EXPECT_EQ(balls->Generator()->GetBall(2, 1)->BallData().Type(), Model::BallType::Blue);
}

TEST_F(GameplayControllerFlowTest, ABombLessonStartedWithoutBombsCountsAsDoneAndPlaysAsAPlainLevel)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_bomb", "usingBomb": true, "ballsPos": []},
        {"ball": "Red", "localizationKey": "tutorial_bomb_ball", "usingBomb": true,
         "ballsPos": [[3, 3]]}]}])");
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    // The save has to be in place before Start, as the decision to skip the lesson is made from
    // its bomb count while the level starts.
    WriteSave(R"({"completedLevelsCount":0,"bombsCount":0})");
    Start();
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
    // No configuration on the board means that it is played without lesson rules.
    EXPECT_EQ(balls->LvlConfig(), nullptr);
    // With bombs later, the lesson stays done.
    controller->AddBombs(2);
    game->ReplayLevel();
    EXPECT_EQ(balls->LvlConfig(), nullptr);
}

TEST_F(GameplayControllerFlowTest, AChainLessonEndsAfterItsStepAndIsRecorded)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "usingBomb": false,
         "ballsPos": [[1, 1], [1, 2]]}]}])");
    WriteLevels(R"([{"moves": 4, "target": 30}])");
    Engine::LogCapture log;
    Start();
    ASSERT_NE(balls->LvlConfig(), nullptr);
    Chain({{1, 1}, {1, 2}});
    Settle();
    // The lesson moves on after the board has come to rest, so the test gives it two more frames
    // before checking.
    Frames(2);
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
    EXPECT_TRUE(log.Contains("0 : Tutorial was complete!"));
    EXPECT_EQ(balls->LvlConfig(), nullptr);
    // The chain of a lesson is an ordinary move: 4 - 1 = 3.
    EXPECT_EQ(Classic()->movesCount, 3);
}

TEST_F(GameplayControllerFlowTest, ATimedBombLessonWithoutBombsStillStartsItsClock)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_bomb", "usingBomb": true, "ballsPos": []}]}])");
    WriteLevels(R"([{"type": "time", "time": 1, "target": 10}])");
    WriteSave(R"({"completedLevelsCount":0,"bombsCount":0})");
    Start();
    EXPECT_FALSE(controller->gameView()->shownTutorial().has_value());
    // Skipping the lesson must not skip the start of the clock. Nothing is played, so the level
    // can only end here because its 1 second ran out.
    Seconds(1.2);
    EXPECT_TRUE(controller->isInLevelEndMode());
}

class GameplayControllerTutorialTest : public GameplayControllerFlowTest
{
protected:
    UISystem::GameView& View() { return *controller->gameView(); }
    /** the hand's fingertip in world space */
    Engine::Vector2 Fingertip() { return View().parts().m_TutorialHand.rectTransform().WorldPosition(); }
    // The hand may be off the cell's centre by up to 1 unit on each axis. A failed assertion
    // leaves this helper only, and the calling test goes on.
    void ExpectHandOn(std::pair<int, int> cell)
    {
        ASSERT_TRUE(View().parts().m_TutorialHand.activeInHierarchy());
        EXPECT_NEAR(Fingertip().x, Cell(cell).x, 1.0f);
        EXPECT_NEAR(Fingertip().y, Cell(cell).y, 1.0f);
    }
    // A lesson takes the place of the top panel, so it counts as shown when its own panel is
    // visible and the top one is off.
    bool LessonShown()
    {
        return View().parts().m_TutorialPanel.gameObject().activeInHierarchy() &&
               !View().parts().m_TopPanel.activeSelf();
    }
};

TEST_F(GameplayControllerTutorialTest, EachChainStepShowsItsInstructionAndHandUntilTheLessonEnds)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "animationType": "Moving",
         "ballsPos": [[1, 1], [1, 2]]},
        {"ball": "Red", "localizationKey": "tutorial_chain", "animationType": "Blinking",
         "ballsPos": [[4, 0], [4, 1], [4, 2]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    ASSERT_TRUE(LessonShown());
    EXPECT_EQ(View().parts().m_TutorialText.text(), "Connect the red balls!");
    // The panel takes the red of the ball that the step asks for.
    EXPECT_EQ(View().parts().m_TutorialPanel.color(), Engine::Color::Rgb(0xEF, 0x4B, 0x5C));
    // The hand is looked at after a short wait, since it is not necessarily in place in the first
    // frame of a step.
    Seconds(0.1);
    ExpectHandOn({1, 1});

    EXPECT_TRUE(View().areLessonButtonsLocked());
    Chain({{1, 1}, {1, 2}});
    // The screen is given back at once; the next step waits for the board to settle. The bar's buttons stay
    // locked in between, so they do not flicker from step to step.
    EXPECT_FALSE(View().parts().m_TutorialHand.activeSelf());
    EXPECT_TRUE(View().parts().m_TopPanel.activeSelf());
    EXPECT_TRUE(View().areLessonButtonsLocked());
    EXPECT_FALSE(View().parts().m_ShowRewardsButton.interactable());
    Settle();
    Frames(2);
    EXPECT_EQ(controller->TutorialIndex(), 1);
    ASSERT_TRUE(LessonShown());
    Seconds(0.1);
    ExpectHandOn({4, 0});

    Chain({{4, 0}, {4, 1}, {4, 2}});
    Settle();
    Frames(2);
    // After the last step the screen has to be given back in full: overlay and hand gone, top
    // panel on and the locked buttons usable.
    EXPECT_FALSE(LessonShown());
    EXPECT_FALSE(View().parts().m_TutorialHand.activeSelf());
    EXPECT_FALSE(View().areLessonButtonsLocked());
    EXPECT_TRUE(View().parts().m_ShowRewardsButton.interactable());
    EXPECT_TRUE(View().parts().m_SettingsView.parts().m_ShowSettingsButton.interactable());
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
    // Each of the two steps used one move, so 9 - 2 = 7 are left.
    EXPECT_EQ(Classic()->movesCount, 7);
}

TEST_F(GameplayControllerTutorialTest, ATwoStepBombLessonPointsAtTheButtonThenAtTheBallToBlast)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_bomb", "usingBomb": true, "animationType": "Blinking",
         "ballsPos": []},
        {"ball": "Red", "localizationKey": "tutorial_bomb_ball", "usingBomb": true,
         "animationType": "Blinking", "ballsPos": [[3, 3]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    EXPECT_EQ(View().parts().m_TutorialText.text(), "Tap the bomb to arm it!");
    // The bomb button is off when the step begins and on once the hand points at it, so a test
    // must wait before it clicks.
    EXPECT_FALSE(View().parts().m_BombButton.interactable());
    Seconds(0.1);
    ASSERT_TRUE(View().parts().m_TutorialHand.activeInHierarchy());
    // The first step names no ball, so the hand points at the button instead of a cell.
    EXPECT_TRUE(View().parts().m_BombButton.rectTransform().ContainsWorldPoint(Fingertip()));
    EXPECT_TRUE(View().parts().m_BombButton.interactable());

    View().parts().m_BombButton.Click();
    // Arming the bomb completes the first step by itself; no ball has to fall for the second one
    // to start.
    Frames(2);
    EXPECT_EQ(controller->TutorialIndex(), 1);
    EXPECT_TRUE(balls->IsBombSelected());
    EXPECT_EQ(View().parts().m_TutorialText.text(), "Now tap the red ball to blast it!");
    Seconds(0.1);
    ExpectHandOn({3, 3});

    Tap(3, 3);
    Settle();
    Frames(2);
    EXPECT_FALSE(LessonShown());
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
    // The lesson spends a real bomb from the stock of 15.
    EXPECT_EQ(controller->CurrentBombsCount(), 14);
}

TEST_F(GameplayControllerTutorialTest, ABombStepReachedWithoutBombsEndsTheLessonAndGivesTheScreenBack)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]},
        {"ball": "Red", "localizationKey": "tutorial_bomb", "usingBomb": true, "ballsPos": []},
        {"ball": "Red", "localizationKey": "tutorial_bomb_ball", "usingBomb": true, "ballsPos": [[3, 3]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    // The first step needs no bomb, so the lesson starts even with an empty stock and meets the
    // problem only at its second step.
    WriteSave(R"({"completedLevelsCount":0,"bombsCount":0})");
    Start();
    ASSERT_TRUE(LessonShown());
    Chain({{1, 1}, {1, 2}});
    Settle();
    Frames(2);
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
    EXPECT_FALSE(LessonShown());
    EXPECT_TRUE(View().parts().m_ShowRewardsButton.interactable());
    EXPECT_EQ(balls->LvlConfig(), nullptr);
    // An ended lesson must not leave a ball switched off, or that cell would stay unplayable in
    // the plain level that follows.
    for (int row = 0; row < grid->RowCount(); ++row)
    {
        for (int column = 0; column < grid->ColumnCount(); ++column)
        {
            EXPECT_TRUE(balls->Generator()->GetBall(row, column)->IsBallActive()) << row << " " << column;
        }
    }
}

TEST_F(GameplayControllerTutorialTest, TheBKeyIsIgnoredWhileTheLessonSwitchesTheBombButtonOff)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    // Makes sure the button is off, as the key has to follow its state and would otherwise arm the
    // bomb.
    ASSERT_FALSE(View().parts().m_BombButton.interactable());
    runtime.input().QueueKey(Engine::Key::B);
    Frames(1);
    EXPECT_FALSE(balls->IsBombSelected());
    EXPECT_FALSE(View().isBombActivated);
}

TEST_F(GameplayControllerTutorialTest, ABombArmedDuringAChainStepIsNotSpentOnItsBalls)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]},
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[4, 0], [4, 1]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    // Armed on the board directly, past the switched-off button.
    balls->UseBomb();
    // The step plays as a chain despite the armed bomb: the stock stays at 15, one of the 9 moves
    // is used and the lesson goes on to its second step.
    Chain({{1, 1}, {1, 2}});
    Settle();
    Frames(2);
    EXPECT_EQ(controller->CurrentBombsCount(), 15);
    EXPECT_EQ(Classic()->movesCount, 8);
    EXPECT_EQ(controller->TutorialIndex(), 1);
    // The next chain step starts with the bomb put away.
    EXPECT_FALSE(balls->IsBombSelected());
}

TEST_F(GameplayControllerTutorialTest, AStepThatBlastsABallWithNoBombArmedLetsThePlayerArmOne)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_bomb_ball", "usingBomb": true, "ballsPos": [[3, 3]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    Seconds(0.1);
    // The lesson never asked for a bomb to be armed, so the button has to be usable here or the
    // step could not be finished.
    ASSERT_TRUE(View().parts().m_BombButton.interactable());
    View().parts().m_BombButton.Click();
    Tap(3, 3);
    Settle();
    Frames(2);
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
    EXPECT_EQ(controller->CurrentBombsCount(), 14);
}

TEST_F(GameplayControllerTutorialTest, ReplayingWhileAStepSettlesStartsTheLessonOverFromItsFirstStep)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[1, 1], [1, 2]]},
        {"ball": "Red", "localizationKey": "tutorial_chain", "ballsPos": [[4, 0], [4, 1]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    Chain({{1, 1}, {1, 2}});
    // The replay comes before the board settles, while the finished first step has not yet moved
    // the lesson on. That pending advance must not reach the new run, or it would begin at step 1.
    game->ReplayLevel();
    Settle();
    Frames(2);
    EXPECT_EQ(controller->TutorialIndex(), 0);
    ASSERT_TRUE(View().shownTutorial().has_value());
    // The first step starts at cell [1, 1] and the second at [4, 0], so a 1 here can only come
    // from the first.
    EXPECT_EQ(View().shownTutorial()->BallsPos().front().y, 1);
    EXPECT_TRUE(LessonShown());
}

TEST_F(GameplayControllerTutorialTest, AStepWithoutTextShowsNoOverlayYetCompletesAsUsual)
{
    WriteData("LevelConfigs.json", R"([{"lvlId": 0, "isTutorial": true, "tutorialBalls": [
        {"ball": "Red", "localizationKey": "", "ballsPos": [[1, 1], [1, 2]]}]}])");
    WriteLevels(R"([{"moves": 9, "target": 30}])");
    Start();
    Seconds(0.1);
    // A step can run without its overlay. The hand stays hidden and the bomb button stays usable,
    // yet the chain still completes the lesson and records it.
    EXPECT_FALSE(LessonShown());
    EXPECT_FALSE(View().parts().m_TutorialHand.activeSelf());
    EXPECT_TRUE(View().parts().m_BombButton.interactable());
    Chain({{1, 1}, {1, 2}});
    Settle();
    Frames(2);
    EXPECT_TRUE(game->DataManager()->Data().ContainsCompletedTutorial(0));
}

} // namespace
