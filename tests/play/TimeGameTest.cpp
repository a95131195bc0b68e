/*
 * Drives the timed mode on its own, stepping frames by hand and recording what it signals. A
 * record with a target and a number of seconds is loaded first, then StartGame reports the full
 * time and runs the clock as a routine on the host controller. Updates, wins and losses go into
 * one shared event list, so their order can be checked as well as their number. Chains are fed in
 * as CollectBalls followed by CompleteMove.
 */
#include "play/TimeGame.h"
#include "board/BallsManager.h"
#include "levels/ClassicCollectionData.h"
#include "levels/LevelManager.h"
#include "levels/TimeCollectionData.h"
#include "levels/TimeGameData.h"
#include "play/GameplayController.h"
#include "support/RuntimeFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Gameplay::TimeGame;
using Model::TimeGameData;

class TimeGameTest : public Support::RuntimeFixture
{
protected:
    TimeGameTest()
    {
        _updates = game.OnTimerUpdate.Subscribe(
            [this](float left)
            {
                // The value and the event are kept apart: updates holds the times, events the
                // order relative to win and loss.
                updates.push_back(left);
                events.push_back("update");
            });
        _won = game.OnGameComplete.Subscribe([this] { events.push_back("win"); });
        _lost = game.OnGameLost.Subscribe([this] { events.push_back("loss"); });
    }

    void Load(int target, int seconds)
    {
        // The game takes ownership of the record. Loading starts no clock; that needs StartGame.
        game.LoadData(std::make_unique<TimeGameData>(Model::GameType::TimeChallenge, target, seconds));
    }

    // Needs a loaded record: GameData is null after CompleteGame, and a record of another type
    // makes the cast throw.
    const TimeGameData& Data() const { return dynamic_cast<const TimeGameData&>(*game.GameData()); }

    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    /** the clock only needs a host for its routine: an idle board, never set up, no levels, no screens */
    Gameplay::GameplayController& Host()
    {
        auto& board =
            MakeObject("Board").AddComponent<Managers::BallsManager>(Managers::BallsManager::Authored{});
        auto& gameplay = MakeObject("Gameplay");
        return gameplay.AddComponent<Gameplay::GameplayController>(
            board, gameplay.AddComponent<Managers::LevelManager>(),
            gameplay.AddComponent<Managers::UIManager>());
    }

    // Declared before game, whose constructor takes the controller by reference. Host runs during
    // member initialisation, when the base fixture is already built.
    Gameplay::GameplayController* controller = &Host();
    TimeGame game{*controller};
    std::vector<float> updates;
    std::vector<std::string> events;

private:
    // Declared last so that they are destroyed first: the listeners are disconnected before the
    // game and the vectors they write to go away.
    Engine::ScopedConnection _updates;
    Engine::ScopedConnection _won;
    Engine::ScopedConnection _lost;
};

TEST_F(TimeGameTest, TimerReportsTheFullTimeThenEveryFrameThenOneZeroAndOneLoss)
{
    Load(50, 1);
    game.StartGame();
    ASSERT_EQ(updates.size(), 1u) << "the full time is reported at once";
    EXPECT_EQ(updates[0], 1.0f);

    // One report at the start, 121 frames to get below 0 and the closing 0 make the 123 expected
    // below; the other frames show that nothing follows.
    Frames(200);

    // 1 s of 1/120 s frames: the time left after each frame until it drops below 0, then exactly 0.
    ASSERT_GE(updates.size(), 123u);
    // Subtracts frame by frame in float as the clock does, so rounding builds up alike. A product
    // of index and frame time could differ near 0.
    float expected = 1.0f;
    for (std::size_t i = 1; i + 1 < updates.size(); ++i)
    {
        expected -= static_cast<float>(kFrame);
        EXPECT_FLOAT_EQ(updates[i], expected) << "update " << i;
    }
    // The time that fell below 0 is reported as it is, before the final exact 0.
    EXPECT_LT(updates[updates.size() - 2], 0.0f);
    EXPECT_EQ(updates.back(), 0.0f);
    EXPECT_EQ(std::count(updates.begin(), updates.end(), 0.0f), 1);
    EXPECT_EQ(Count("loss"), 1);
    EXPECT_EQ(events.back(), "loss") << "the loss follows the last update";
    EXPECT_FALSE(game.IsTimerRunning());
    EXPECT_EQ(Data().currentTime, 0.0f) << "the clock the panel shows ends at 0, as the last update";
}

TEST_F(TimeGameTest, CurrentTimeFollowsTheTimerEachFrame)
{
    Load(50, 2);
    EXPECT_EQ(Data().currentTime, 0.0f) << "0 until the timer runs";
    game.StartGame();
    EXPECT_EQ(Data().currentTime, 2.0f) << "the full time as soon as it runs, so the panel never reads 0";
    Frames(60);
    // 60 frames of 1/120 s are 0.5 s, taken from 2. The tolerance covers the summed rounding.
    EXPECT_NEAR(Data().currentTime, 1.5f, 1e-4f);
    EXPECT_EQ(Data().currentTime, updates.back());
}

TEST_F(TimeGameTest, TheClockStandsStillWhileTheAppIsInTheBackground)
{
    Load(50, 1);
    game.StartGame();
    Frames(60);
    runtime.Pause(true);
    const std::size_t before = updates.size();
    // 600 frames are 5 s, five times the whole limit, so a clock that still ran would have lost.
    Frames(600);
    EXPECT_EQ(updates.size(), before) << "no time passes for the player while away";
    EXPECT_NEAR(Data().currentTime, 0.5f, 1e-4f);
    EXPECT_EQ(Count("loss"), 0);

    runtime.Pause(false);
    // The 0.5 s left goes on from where it stood: 30 frames bring it to 0.25, and 40 more, a third
    // of a second, end it.
    Frames(30);
    EXPECT_NEAR(Data().currentTime, 0.25f, 1e-4f);
    Frames(40);
    EXPECT_EQ(Count("loss"), 1);
}

TEST_F(TimeGameTest, ANewStartReplacesTheRunningTimer)
{
    Load(50, 1);
    game.StartGame();
    Frames(60);
    game.StartGame();
    // Drops the reports so far, so one frame must add exactly one entry.
    updates.clear();
    Frames(1);
    ASSERT_EQ(updates.size(), 1u) << "two timers never run at once";
    EXPECT_FLOAT_EQ(updates[0], 1.0f - static_cast<float>(kFrame));

    Frames(200);
    EXPECT_EQ(Count("loss"), 1);
}

TEST_F(TimeGameTest, WinningAndCompletingStopsTheTimer)
{
    // Completes the game from inside its own win signal, so the record is gone when the second
    // CompleteMove comes, and that call must not win again.
    Engine::ScopedConnection complete = game.OnGameComplete.Subscribe([this] { game.CompleteGame(); });
    Load(5, 1);
    game.StartGame();
    Frames(10);
    Model::TimeCollectionData collection(6);
    game.CollectBalls(&collection);
    game.CompleteMove();
    game.CompleteMove();
    EXPECT_EQ(Count("win"), 1);
    EXPECT_EQ(game.GameData(), nullptr);
    EXPECT_FALSE(game.IsTimerRunning());

    const std::size_t before = updates.size();
    Frames(200);
    EXPECT_EQ(updates.size(), before);
    EXPECT_EQ(Count("loss"), 0);
}

TEST_F(TimeGameTest, MovesNeverLoseAndABombBeforeAnyChainDecidesNothing)
{
    Load(10, 30);
    game.StartGame();
    game.CompleteMove();
    EXPECT_TRUE(events.size() == 1 && events[0] == "update") << "a bomb move decides nothing";

    // Chains of three give 3, 6 and 9, short of 10; the fourth would make 12 and is held at 10.
    Model::TimeCollectionData collection(3);
    for (int i = 0; i < 3; ++i)
    {
        game.CollectBalls(&collection);
        game.CompleteMove();
    }
    EXPECT_EQ(Data().currentTarget, 9);
    EXPECT_EQ(Count("win") + Count("loss"), 0);

    game.CollectBalls(&collection);
    game.CompleteMove();
    EXPECT_EQ(Count("win"), 1);
    EXPECT_EQ(Data().currentTarget, 10) << "an overshoot reads as the target";
}

TEST_F(TimeGameTest, AListenerStoppingTheTimerDuringAnUpdateEndsItCleanly)
{
    // CompleteGame is called here while the routine is still in the middle of its update. No
    // closing 0 and no loss may follow, so the last time seen stays above 0.
    Engine::ScopedConnection stop = game.OnTimerUpdate.Subscribe(
        [this](float left)
        {
            if (left < 0.5f)
            {
                game.CompleteGame();
            }
        });
    Load(10, 1);
    game.StartGame();
    Frames(200);
    EXPECT_EQ(Count("loss"), 0);
    EXPECT_GT(updates.back(), 0.0f);
}

TEST_F(TimeGameTest, IgnoresRecordsOfAnotherModeAndStartsNothingWithoutItsOwn)
{
    // With no record loaded there is not even the first report of the full time.
    game.StartGame();
    EXPECT_FALSE(game.IsTimerRunning());
    EXPECT_TRUE(updates.empty());

    Load(10, 5);
    Model::ClassicCollectionData classic(4);
    EXPECT_EQ(game.CollectBalls(&classic), nullptr);
    EXPECT_EQ(Data().currentTarget, 0);
}

TEST_F(TimeGameTest, AModeDestroyedWhileItsTimerRunsLeavesTheHostSafe)
{
    std::vector<float> seen;
    {
        // The host outlives this game. Its routine must end with it, or the later frames would
        // step a destroyed object.
        TimeGame shortLived(*controller);
        Engine::ScopedConnection c =
            shortLived.OnTimerUpdate.Subscribe([&](float left) { seen.push_back(left); });
        shortLived.LoadData(std::make_unique<TimeGameData>(Model::GameType::TimeChallenge, 10, 1));
        shortLived.StartGame();
        Frames(5);
    }
    const std::size_t before = seen.size();
    Frames(200);
    EXPECT_EQ(seen.size(), before);
}

} // namespace
