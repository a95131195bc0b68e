/*
 * Checks a list of callbacks that are each owed one run, whether a step runs one by the number Add
 * returned, the rest are run together, or they are taken out or dropped.
 */
#include "ui/OwedCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using UISystem::OwedCallbacks;

TEST(OwedCallbacks, EachCallbackRunsOnceWhetherRunByItsStepOrHandedOverAfterwards)
{
    std::vector<std::string> calls;
    OwedCallbacks owed;
    const int first = owed.Add([&] { calls.push_back("first"); });
    const int empty = owed.Add({});
    const int second = owed.Add([&] { calls.push_back("second"); });
    const int third = owed.Add([&] { calls.push_back("third"); });
    EXPECT_TRUE(owed.HasRemaining());

    owed.Run(second);
    owed.Run(second);
    owed.Run(empty);
    owed.RunRemaining();
    owed.RunRemaining();
    owed.Run(first);
    owed.Run(third);
    // A number that was never handed out is ignored, as are an empty callback and one that has
    // already run.
    owed.Run(99);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first", "third"}));
    EXPECT_FALSE(owed.HasRemaining());
}

TEST(OwedCallbacks, ATakenOrDroppedCallbackIsNotOwedAnyMore)
{
    int calls = 0;
    OwedCallbacks owed;
    const int taken = owed.Add([&] { ++calls; });
    owed.Add([&] { ++calls; });
    OwedCallbacks::Callback callback = owed.Take(taken);
    ASSERT_TRUE(callback);
    EXPECT_FALSE(owed.Take(taken));
    owed.Drop();
    EXPECT_FALSE(owed.HasRemaining());
    owed.RunRemaining();
    EXPECT_EQ(calls, 0);
}

TEST(OwedCallbacks, ACallbackMayRunTheListAgainWithoutRunningItselfTwice)
{
    int calls = 0;
    OwedCallbacks owed;
    owed.Add(
        [&]
        {
            ++calls;
            // Must skip the callback now running, or it would call itself without end; the other
            // one runs once, in this call or the outer one, which gives 2.
            owed.RunRemaining();
        });
    owed.Add([&] { ++calls; });
    owed.RunRemaining();
    EXPECT_EQ(calls, 2);
}

} // namespace
