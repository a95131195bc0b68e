/*
 * Drives a reward countdown with a fixed wall clock, a start tick kept in the preferences, and
 * simulated frames. A test usually stores a start, makes the timer, asks whether it has completed,
 * then starts it and lets frames run while subscribers collect the events. The stored start and
 * the wall clock decide how much is left at the start; from there the running count goes down
 * second by second.
 */
#include "services/RewardTimer.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/system/WallClock.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Services::RewardTimer;

// Adds nothing to Component; it is the scene object's component that the timers here are built on.
class Host : public Engine::Component
{
public:
    using Component::Component;
};

constexpr double kThreeHours = 10800.0;
// Starts are stored in wall-clock ticks, so offsets in seconds are multiplied by this before they
// meet kNoon.
constexpr std::int64_t kSecond = Engine::WallClock::kTicksPerSecond;

class RewardTimerTest : public Support::RuntimeFixture
{
protected:
    // A fixed clock makes ages exact: a start at kNoon - 10800 * kSecond is three hours old to the
    // tick, however long the test takes.
    RewardTimerTest() { runtime.clock().FixAt(kNoon); }

    void TearDown() override
    {
        // The timer is built on a host from the fixture's scene, so it is released before the base
        // class tears down.
        timer.reset();
        RuntimeFixture::TearDown();
    }

    /** the countdown as the game makes it, hearing its events */
    RewardTimer& Make(double time = kThreeHours)
    {
        // The new timer is built before the old one is destroyed, and a reference from an earlier
        // call dangles afterwards. The collected events and updates are not cleared here, so a
        // test that calls this in a loop clears what it compares.
        timer = std::make_unique<RewardTimer>(host, time);
        timer->OnStart.Subscribe([this] { events.push_back("start"); });
        timer->OnUpdate.Subscribe([this](double left) { updates.push_back(left); });
        timer->OnComplete.Subscribe([this] { events.push_back("complete"); });
        return *timer;
    }

    void StoreStart(std::int64_t ticks)
    {
        runtime.preferences().SetString(RewardTimer::TimerKey, std::to_string(ticks));
    }

    static constexpr std::int64_t kNoon = 639'000'000'000'000'000; // a day of 2026, long after year 1

    // This initializer runs after the base constructor, so the fixture can already make objects at
    // this point.
    Host& host = MakeObject("Host").AddComponent<Host>();
    std::unique_ptr<RewardTimer> timer;
    std::vector<std::string> events;
    std::vector<double> updates;
};

TEST_F(RewardTimerTest, AFirstRunWithNothingStoredCompletesAtOnceWhenStarted)
{
    RewardTimer& countdown = Make();
    EXPECT_FALSE(countdown.CheckCompleted());
    EXPECT_TRUE(events.empty()) << "a countdown that never began raises nothing when checked";
    // With no stored start there is nothing left to count: "start" is followed by "complete" with
    // no update between them.
    countdown.Start(kThreeHours);
    Frames(1);
    EXPECT_TRUE(countdown.IsCompleted());
    EXPECT_EQ(countdown.TimeDelta(), 0.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_TRUE(updates.empty());
}

TEST_F(RewardTimerTest, CheckCompletedDecidesByTheStoredStartAndNeverStartsTheRoutine)
{
    struct Case
    {
        const char* what;
        std::optional<std::string> stored;
        bool completed;
    };
    // The limit is inclusive: 10800 s of age against a 10800 s countdown is completed. Blanks and
    // a plus sign around a number are accepted, but the same number with an "x" behind it is not.
    // Zero, negative and overflowing values are treated like a missing start.
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, false},
        {"started a second ago", std::to_string(kNoon - kSecond), false},
        {"exactly three hours ago", std::to_string(kNoon - 10800 * kSecond), true},
        {"four hours ago", std::to_string(kNoon - 14400 * kSecond), true},
        {"started in the future", std::to_string(kNoon + 3600 * kSecond), false},
        {"blanks and a plus sign", "  +" + std::to_string(kNoon - 14400 * kSecond) + " ", true},
        {"zero", "0", false},
        {"negative", "-5", false},
        {"not a number", "soon", false},
        {"trailing junk", std::to_string(kNoon - 14400 * kSecond) + "x", false},
        {"beyond 64 bits", "99999999999999999999999", false},
    };
    for (const Case& c : cases)
    {
        // Wiping the preferences keeps the previous case's start from leaking into the one that
        // stores nothing.
        runtime.preferences().DeleteAll();
        if (c.stored)
        {
            runtime.preferences().SetString(RewardTimer::TimerKey, *c.stored);
        }
        events.clear();
        RewardTimer& countdown = Make();
        EXPECT_EQ(countdown.CheckCompleted(), c.completed) << c.what;
        EXPECT_EQ(countdown.IsCompleted(), c.completed) << c.what;
        EXPECT_EQ(events, c.completed ? std::vector<std::string>{"complete"} : std::vector<std::string>{})
            << c.what;
        // Two seconds would bring at least one update if the check had set a countdown going.
        Seconds(2.0);
        EXPECT_TRUE(updates.empty()) << c.what << ": no countdown runs without Start";
    }
}

TEST_F(RewardTimerTest, StartCountsDownWhatTheStoredStartLeavesOneSecondAtATime)
{
    // Two of the three hours are used up: 10800 - 7200 leaves 3600 s.
    StoreStart(kNoon - kSecond * 3600 * 2);
    RewardTimer& countdown = Make();
    ASSERT_FALSE(countdown.CheckCompleted());
    countdown.Start(kThreeHours);
    EXPECT_DOUBLE_EQ(countdown.TimeDelta(), 3600.0);
    Seconds(1.0);
    // The extra frame gives the count a chance to resume if its one-second wait ends right at the
    // frame edge.
    Frames(1);
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_DOUBLE_EQ(updates[0], 3599.0);
    Seconds(2.0);
    EXPECT_DOUBLE_EQ(countdown.TimeDelta(), 3597.0);
    EXPECT_FALSE(countdown.IsCompleted());
}

TEST_F(RewardTimerTest, AStoredStartInTheFutureCountsAsStartingNow)
{
    struct Case
    {
        const char* what;
        std::int64_t stored;
    };
    const std::vector<Case> cases{
        {"the clock went back a day", kNoon + kSecond * 3600 * 24},
        {"a tick ahead", kNoon + 1},
        {"a clock once set to 2099", Engine::WallClock::FromCalendar(2099, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The previous pass moved the clock three hours on, so it is put back before the next
        // start is stored.
        runtime.clock().FixAt(kNoon);
        StoreStart(c.stored);
        Engine::LogCapture capture;
        RewardTimer& countdown = Make();
        ASSERT_FALSE(countdown.CheckCompleted());
        countdown.Start(kThreeHours);
        EXPECT_DOUBLE_EQ(countdown.TimeDelta(), kThreeHours) << "never more than a whole countdown";
        // Start writes the present time over the future one, so the next run measures from a real
        // start.
        EXPECT_EQ(runtime.preferences().GetString(RewardTimer::TimerKey), std::to_string(kNoon));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                     runtime.preferences().file().string() +
                                         ": the stored \"reward-timer\" " + std::to_string(c.stored) +
                                         " lies in the future; the countdown starts now"));

        // The next start goes by the moved start: three hours later by the wall clock it has run out.
        runtime.clock().Advance(kThreeHours);
        // A fresh timer carries nothing over but the stored key, and kNoon + 3 h - kNoon is
        // exactly one countdown.
        EXPECT_TRUE(Make().CheckCompleted());
    }
}

TEST_F(RewardTimerTest, ACompletedTimerStartsAFullCountdownThatEndsWithOneCompleteEvent)
{
    RewardTimer& countdown = Make(3.0);
    // Stored after the timer was made and still seen by the check, so the key is not read just
    // once at construction. Ten seconds of age is past the 3 s length.
    StoreStart(kNoon - 10 * kSecond);
    ASSERT_TRUE(countdown.CheckCompleted());
    // The check itself raised "complete"; clearing leaves just the events that follow Start.
    events.clear();
    countdown.Start(3.0);
    EXPECT_DOUBLE_EQ(countdown.TimeDelta(), 3.0);
    Frames(1);
    EXPECT_FALSE(countdown.IsCompleted()) << "a running countdown is not completed";
    // Three updates fit in 3.5 s, at 2, 1 and 0 left, with half a second to spare.
    Seconds(3.5);
    EXPECT_TRUE(countdown.IsCompleted());
    EXPECT_EQ(countdown.TimeDelta(), 0.0);
    EXPECT_EQ(updates, (std::vector<double>{2.0, 1.0, 0.0}));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    Seconds(3.0);
    EXPECT_EQ(events.size(), 2U) << "it ends once";
}

TEST_F(RewardTimerTest, StopTimerHaltsTheCountAndARestartReplacesTheRunningOne)
{
    RewardTimer& countdown = Make(100.0);
    countdown.StopTimer(); // nothing started yet
    // Saving the present time gives Start a whole 100 s to count. Without a stored start it would
    // complete at once and there would be nothing to stop.
    countdown.SaveTime();
    countdown.Start(100.0);
    countdown.Start(100.0);
    Seconds(1.0);
    Frames(1);
    EXPECT_EQ(updates.size(), 1U) << "the second start replaced the first countdown";
    countdown.StopTimer();
    Seconds(5.0);
    EXPECT_EQ(updates.size(), 1U);
    EXPECT_FALSE(countdown.IsCompleted());
}

TEST_F(RewardTimerTest, SaveTimeStoresTheClockAndAStartFromThereIsAWholeCountdown)
{
    RewardTimer& countdown = Make();
    countdown.SaveTime();
    EXPECT_EQ(runtime.preferences().GetString(RewardTimer::TimerKey), std::to_string(kNoon));
    countdown.Start(kThreeHours);
    EXPECT_DOUBLE_EQ(countdown.TimeDelta(), kThreeHours);
    // The clock jumps without a frame being run, so the running count has not moved when the check
    // compares the clock with the stored start.
    runtime.clock().Advance(kThreeHours);
    EXPECT_TRUE(countdown.CheckCompleted()) << "the wall clock decides, not the running count";
}

TEST_F(RewardTimerTest, ADestroyedTimerLeavesNoRoutineBehind)
{
    Make(100.0).Start(100.0);
    // One frame lets the routine get under way, so the timer is destroyed in the middle of a
    // countdown.
    Frames(1);
    timer.reset();
    Seconds(3.0); // the sanitizers catch a routine still running on the freed timer
    EXPECT_TRUE(updates.empty());
}

} // namespace
