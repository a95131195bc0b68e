/*
 * Checks the event type: subscribing, raising and the connections that end a subscription. Most
 * cases change the list of handlers while a raise is walking it, or let a connection and its event
 * end in either order. Handlers append to a local list or counter, so the result shows both who
 * ran and in which order.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{

using Engine::Connection;
using Engine::Event;
using ::testing::ElementsAre;

TEST(Event, RunsHandlersInSubscriptionOrderWithTheArguments)
{
    Event<int, char> event;
    std::vector<int> seen;
    event.Subscribe([&](int n, char) { seen.push_back(n); });
    // Mixes both arguments into one number, 3 * 10 + ('b' - 'a') = 31, so a lost or swapped
    // argument would show.
    event.Subscribe([&](int n, char c) { seen.push_back(n * 10 + (c - 'a')); });
    event.Raise(3, 'b');
    EXPECT_THAT(seen, ElementsAre(3, 31));
}

// Covers two kinds of empty: an event nobody has subscribed to and one whose only subscriber has
// left.
TEST(Event, RaisingWithoutSubscribersDoesNothing)
{
    Event<int> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(1);

    Connection c = event.Subscribe([](int) {});
    c.Disconnect();
    event.Raise(2);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, HandlerCanUnsubscribeItselfDuringARaise)
{
    Event<> event;
    std::vector<char> seen;
    // Declared before subscribing, because the handler captures it by reference and reads it only
    // once Raise runs, after the assignment.
    Connection self;
    self = event.Subscribe(
        [&]
        {
            seen.push_back('a');
            event.Unsubscribe(self);
        });
    event.Subscribe([&] { seen.push_back('b'); });
    event.Raise();
    event.Raise();
    // The first raise runs both, since removing 'a' must not make the walk skip 'b'; the second
    // runs 'b' alone.
    EXPECT_THAT(seen, ElementsAre('a', 'b', 'b'));
    EXPECT_FALSE(self.IsConnected());
}

// The removed handler sits between two others, which shows that it is skipped while the one after
// it still runs.
TEST(Event, HandlerUnsubscribedByAnEarlierOneIsSkippedInTheSameRaise)
{
    Event<> event;
    std::vector<char> seen;
    Connection later;
    event.Subscribe(
        [&]
        {
            seen.push_back('a');
            later.Disconnect();
        });
    later = event.Subscribe([&] { seen.push_back('b'); });
    event.Subscribe([&] { seen.push_back('c'); });
    event.Raise();
    EXPECT_THAT(seen, ElementsAre('a', 'c'));
}

TEST(Event, HandlerAddedDuringARaiseRunsFromTheNextRaise)
{
    Event<> event;
    int added = 0;
    // Limits the handler to one new subscription; otherwise each raise would add another.
    bool subscribed = false;
    event.Subscribe(
        [&]
        {
            if (!subscribed)
            {
                subscribed = true;
                event.Subscribe([&] { ++added; });
            }
        });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    EXPECT_EQ(added, 1);
}

// Handlers still waiting in the current raise are dropped too, and the second raise finds none.
TEST(Event, UnsubscribeAllDuringARaiseStopsTheRest)
{
    Event<> event;
    std::vector<char> seen;
    event.Subscribe(
        [&]
        {
            seen.push_back('a');
            event.UnsubscribeAll();
        });
    event.Subscribe([&] { seen.push_back('b'); });
    event.Raise();
    event.Raise();
    EXPECT_THAT(seen, ElementsAre('a'));
}

TEST(Event, ScopedConnectionUnsubscribesWhenItGoes)
{
    Event<> event;
    int calls = 0;
    {
        Engine::ScopedConnection scoped = event.Subscribe([&] { ++calls; });
        event.Raise();
        // Moving hands the subscription over, so it ends when moved leaves the block. The calls
        // are one through scoped, one through moved and none afterwards, which makes 2.
        Engine::ScopedConnection moved = std::move(scoped);
        // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from connection is what this checks
        EXPECT_FALSE(scoped.IsConnected());
        EXPECT_TRUE(moved.IsConnected());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 2);
}

// Destroying the event disconnects the connection, and a later Disconnect is then a call without
// effect.
TEST(Event, ConnectionThatOutlivesItsEventIsHarmless)
{
    Connection c;
    {
        auto event = std::make_unique<Event<>>();
        c = event->Subscribe([] {});
        EXPECT_TRUE(c.IsConnected());
    }
    EXPECT_FALSE(c.IsConnected());
    c.Disconnect();
}

TEST(Event, UnsubscribingAConnectionOfAnotherEventRemovesNothing)
{
    // Both first subscriptions carry the same number; only the event that made one may remove it.
    Event<> scores;
    Event<> moves;
    int scoreCalls = 0;
    Connection score = scores.Subscribe([&] { ++scoreCalls; });
    Connection move = moves.Subscribe([] {});
    // The check proves something only if the numbers are equal; with different ones the call below
    // would find nothing to remove anyway.
    ASSERT_EQ(score.Id(), move.Id());

    scores.Unsubscribe(move);
    scores.Raise();
    EXPECT_EQ(scoreCalls, 1);
    EXPECT_TRUE(score.IsConnected());
    EXPECT_TRUE(move.IsConnected());

    // An empty connection belongs to no event and so removes nothing.
    scores.Unsubscribe(Connection{});
    EXPECT_TRUE(score.IsConnected());
    scores.Unsubscribe(score);
    EXPECT_FALSE(score.IsConnected());
}

} // namespace
