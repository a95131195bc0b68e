/*
 * Checks the shared wait objects and the delayed callback that coroutines use. The plain tests
 * compare addresses to show that equal durations give the same object. The fixture tests start
 * routines on a host component and step frames by hand, looking just before and just after a wait
 * should end. The counts take 120 frames to the second, so 0.1 s ends on frame 12.
 */
#include "services/Yielders.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

class Host : public Engine::Component
{
public:
    using Component::Component;
};

class YieldersTest : public Support::RuntimeFixture
{
protected:
    // Initialised after the RuntimeFixture base is built, which MakeObject needs.
    Host& host = MakeObject("Host").AddComponent<Host>();
};

TEST(Yielders, GetHandsOutOneSharedWaitPerDuration)
{
    const Engine::WaitForSeconds& tenth = Services::Yielders::Get(0.1f);
    // Compares addresses because a second wait of equal length would pass a check on seconds
    // alone.
    EXPECT_EQ(&tenth, &Services::Yielders::Get(0.1f));
    EXPECT_EQ(tenth.seconds, 0.1f);
    EXPECT_NE(&tenth, &Services::Yielders::Get(0.15f));
    EXPECT_EQ(Services::Yielders::Get(0.15f).seconds, 0.15f);
    for (int i = 0; i < 100; ++i)
    {
        Services::Yielders::Get(static_cast<float>(i) + 0.5f); // new entries leave the old ones in place
    }
    EXPECT_EQ(&tenth, &Services::Yielders::Get(0.1f));
}

TEST(Yielders, ANotANumberDurationIsTheZeroWait)
{
    // NaN is unequal even to itself, so a plain lookup by duration could not find it again.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(&Services::Yielders::Get(nan), &Services::Yielders::Get(0.0f));
    EXPECT_EQ(Services::Yielders::Get(nan).seconds, 0.0f);
}

TEST(Yielders, EndOfFrameIsOneSharedWait)
{
    EXPECT_EQ(&Services::Yielders::EndOfFrame(), &Services::Yielders::EndOfFrame());
}

// Writes through the reference, so the caller's step must outlive the routine.
Engine::Routine SharedWaits(int& step)
{
    co_await Services::Yielders::Get(0.1f);
    step = 1;
    co_await Services::Yielders::EndOfFrame();
    step = 2;
}

TEST_F(YieldersTest, SharedWaitsWorkInRoutines)
{
    int step = 0;
    host.StartCoroutine(SharedWaits(step)).Detach();
    Frames(11);
    EXPECT_EQ(step, 0);
    Frames(1);
    EXPECT_EQ(step, 2); // the end-of-frame wait comes later in the same frame
}

TEST_F(YieldersTest, WaitAndDoCallsBackAfterTheDelay)
{
    int calls = 0;
    host.StartCoroutine(Services::Yielders::WaitAndDo(0.15f, [&] { ++calls; })).Detach();
    // 0.15 s is 18 frames: nothing after 17, one call on the next.
    Frames(17);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runtime.scheduler().CountFor(host), 0);
}

TEST_F(YieldersTest, WaitAndDoWithoutACallbackJustEnds)
{
    // The handle is kept, not detached, to ask about the routine afterwards.
    const auto handle = host.StartCoroutine(Services::Yielders::WaitAndDo(0.05f, nullptr));
    Frames(6);
    EXPECT_FALSE(runtime.scheduler().IsRunning(handle));
}

TEST_F(YieldersTest, WaitAndDoNeverCallsBackWhenItsHostIsDeactivated)
{
    int calls = 0;
    host.StartCoroutine(Services::Yielders::WaitAndDo(0.1f, [&] { ++calls; })).Detach();
    Frames(5);
    host.gameObject().SetActive(false);
    // 5 + 20 frames run well past the 12 the wait needed.
    Frames(20);
    EXPECT_EQ(calls, 0);
}

} // namespace
