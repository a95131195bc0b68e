/*
 * Checks when the scheduler starts, resumes, stops and frees coroutines, by running them on a host
 * component and stepping frames by hand. StartCoroutine runs a routine up to its first wait; later
 * frames resume it in start order, and the routines record their progress in a log, a counter or a
 * flag. A guard object inside a routine shows when its frame is destroyed, which is how the tests
 * tell a freed routine from one that is just no longer resumed. Routines keep references to test
 * variables, so an endless one has to be stopped before those variables go.
 */
#include "engine/routines/Scheduler.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Routine;

class Host : public Engine::Component
{
public:
    using Component::Component;
};

// Notes when its routine frame is freed, so a test sees that a stopped routine really went.
struct FrameGuard
{
    // Written when the routine's frame is destroyed, whether the routine ended or was stopped, so
    // the bool has to outlive the routine.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

class SchedulerTest : public Support::RuntimeFixture
{
protected:
    Engine::GameObject& object = MakeObject("Host");
    // Initialised from object, so it has to stay declared below it.
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    long long frame() const { return runtime.time().frameCount(); }
};

// Waits count times and so needs count further frames to end; with a count of 0 it ends without
// waiting. The name is taken by value because the frame outlives the temporary string built for
// the call, and a reference would dangle after the first wait.
Routine Steps(std::vector<std::string>& log, std::string name, int count)
{
    for (int i = 0; i < count; ++i)
    {
        log.push_back(name + std::to_string(i));
        co_await Engine::NextFrame{};
    }
    log.push_back(name + " done");
}

// With a count of 2 the start notes "a0", the first frame "a1" and the second "a done". The handle
// stops counting as running in the frame where the body ends, with no extra frame for cleaning up.
TEST_F(SchedulerTest, StartRunsTheRoutineToItsFirstWaitAtOnce)
{
    const auto handle = host.StartCoroutine(Steps(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(runtime.scheduler().IsRunning(handle));

    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1"}));
    Frames(1);
    EXPECT_EQ(log.back(), "a done");
    EXPECT_FALSE(runtime.scheduler().IsRunning(handle));
    EXPECT_EQ(runtime.scheduler().CountFor(host), 0);
}

TEST_F(SchedulerTest, ARoutineWithoutWaitsEndsInsideStart)
{
    const auto handle = host.StartCoroutine(Steps(log, "a", 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
    EXPECT_FALSE(runtime.scheduler().IsRunning(handle));
    EXPECT_EQ(runtime.scheduler().Count(), 0);
}

TEST_F(SchedulerTest, RoutinesResumeInStartOrderAndOneStartedInAStepWaitsForTheNext)
{
    // The host and log are parameters, which a coroutine copies or binds into its own frame.
    // Captures of a lambda would live in the lambda object instead, and that would be gone by the
    // first resume.
    struct Starter
    {
        static Routine Run(Host& host, std::vector<std::string>& log)
        {
            co_await Engine::NextFrame{};
            log.push_back("starter");
            host.StartCoroutine(Steps(log, "late", 1)).Detach();
        }
    };
    host.StartCoroutine(Steps(log, "a", 2)).Detach();
    host.StartCoroutine(Starter::Run(host, log)).Detach();
    host.StartCoroutine(Steps(log, "b", 2)).Detach();
    // Drops "a0" and "b0", noted by the starts themselves.
    log.clear();

    Frames(1);
    // The late routine runs to its first wait inside the starter's turn, so "late0" lands before
    // "b1". It is not resumed again in this step, and in the next frame it comes last, as the
    // newest routine.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "starter", "late0", "b1"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "b done", "late done"}));
}

Routine WaitSeconds(float seconds, long long& resumedAt, const Engine::Time& time)
{
    co_await Engine::WaitForSeconds{seconds};
    resumedAt = time.frameCount();
}

// A wait ends on the first frame whose time reaches the deadline: 0.18 s is 21.6 frames, so it
// resumes on frame 22. Zero and negative waits still cost one frame. In double precision 0.1f lies
// slightly above 0.1, so resuming on frame 12 and not 13 needs a comparison that allows for
// rounding.
TEST_F(SchedulerTest, SecondsWaitsResumeOnTheFirstFrameAtOrPastTheDeadline)
{
    struct Case
    {
        float seconds;
        long long frame; // at 120 frames a second, started before frame 1
    };
    const Case cases[] = {
        {0.0f, 1},   {1.0f / 120.0f, 1}, {0.1f, 12},  {0.15f, 18},
        {0.18f, 22}, {0.5f, 60},         {1.0f, 120}, {-1.0f, 1},
    };
    // Sized once and not grown afterwards, because each routine keeps a reference to its element.
    // A -1 left at the end means the routine did not resume.
    std::vector<long long> resumed(std::size(cases), -1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        host.StartCoroutine(WaitSeconds(cases[i].seconds, resumed[i], runtime.time())).Detach();
    }
    // One frame past the longest deadline, so a wait that ends a frame late shows as 121 and not
    // as -1.
    Frames(121);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(resumed[i], cases[i].frame) << cases[i].seconds << " s";
    }
}

// Two frames of half a second cover the whole wait, so the routine resumes on frame 5 + 2 = 7.
// Counted in frames at the usual rate, it would have taken 120.
TEST_F(SchedulerTest, SecondsWaitsCountGameTimeNotFrames)
{
    long long resumed = -1;
    Frames(5); // the deadline is set from the moment the wait begins
    host.StartCoroutine(WaitSeconds(1.0f, resumed, runtime.time())).Detach();
    runtime.Frame(0.5);
    EXPECT_EQ(resumed, -1);
    runtime.Frame(0.5);
    EXPECT_EQ(resumed, 7);
}

class RecordingRenderer : public Engine::IFrameRenderer
{
public:
    explicit RecordingRenderer(std::vector<std::string>& log) : _log(log) {}
    void Render(Engine::Runtime&) override { _log.push_back("render"); }

private:
    std::vector<std::string>& _log;
};

// The closing NextFrame moves the routine from the end-of-frame step back to the ordinary one, so
// its last note comes before that frame's render.
Routine AtEndOfFrames(std::vector<std::string>& log, int count)
{
    for (int i = 0; i < count; ++i)
    {
        co_await Engine::WaitForEndOfFrame{};
        log.push_back("end " + std::to_string(i));
    }
    co_await Engine::NextFrame{};
    log.push_back("next frame");
}

// The second end-of-frame wait begins while that very step is running. It has to be held over to
// the next frame, or "end 1" would follow "end 0" with no render between them.
TEST_F(SchedulerTest, EndOfFrameWaitsResumeAfterTheRenderStepOncePerFrame)
{
    RecordingRenderer renderer(log);
    host.StartCoroutine(AtEndOfFrames(log, 2)).Detach();
    runtime.Frame(kFrame, &renderer);
    EXPECT_EQ(log, (std::vector<std::string>{"render", "end 0"}));
    runtime.Frame(kFrame, &renderer);
    EXPECT_EQ(log, (std::vector<std::string>{"render", "end 0", "render", "end 1"}));
    runtime.Frame(kFrame, &renderer);
    EXPECT_EQ(log.back(), "render");
    EXPECT_EQ(log[log.size() - 2], "next frame");
}

// The condition captures the parameters by reference, which works because they live in the
// coroutine's frame for as long as it is suspended.
Routine Until(const bool& ready, int& checks, bool& resumed)
{
    co_await Engine::WaitUntil{[&]
                               {
                                   ++checks;
                                   return ready;
                               }};
    resumed = true;
}

TEST_F(SchedulerTest, UntilChecksItsConditionOncePerFrame)
{
    bool ready = false;
    int checks = 0;
    bool resumed = false;
    host.StartCoroutine(Until(ready, checks, resumed)).Detach();
    EXPECT_EQ(checks, 1); // checked once as the wait begins

    Frames(3);
    EXPECT_EQ(checks, 4);
    EXPECT_FALSE(resumed);
    ready = true;
    Frames(1);
    EXPECT_TRUE(resumed);
    // Once the condition has held, it is not called again: 1 check at the start, 3 while false and
    // 1 when true make 5.
    Frames(2);
    EXPECT_EQ(checks, 5);
}

Routine Child(std::vector<std::string>& log, bool& freed, int frames)
{
    FrameGuard guard{&freed};
    log.push_back("child starts");
    for (int i = 0; i < frames; ++i)
    {
        co_await Engine::NextFrame{};
    }
    log.push_back("child ends");
}

// Awaiting the child runs it as part of this routine. The frame number in the log shows whether
// going back to the parent cost an extra frame.
Routine Parent(std::vector<std::string>& log, bool& childFreed, int childFrames, const Engine::Time& time)
{
    log.push_back("parent starts");
    co_await Child(log, childFreed, childFrames);
    log.push_back("parent goes on at " + std::to_string(time.frameCount()));
    co_await Engine::NextFrame{};
    log.push_back("parent ends");
}

TEST_F(SchedulerTest, AnAwaitedChildRunsAtOnceAndItsParentGoesOnInTheFrameItEnds)
{
    bool childFreed = false;
    const auto handle = host.StartCoroutine(Parent(log, childFreed, 2, runtime.time()));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
    // The awaited child is not counted as a routine of its own.
    EXPECT_EQ(runtime.scheduler().CountFor(host), 1);

    // The child waits twice and ends in frame 2, and the parent goes on within that same frame.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts", "child ends",
                                             "parent goes on at 2"}));
    EXPECT_TRUE(childFreed);
    Frames(1);
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_FALSE(runtime.scheduler().IsRunning(handle));
}

// No frame has run yet, so the parent logs frame 0: child and parent both advance inside
// StartCoroutine.
TEST_F(SchedulerTest, AChildThatNeverWaitsLetsItsParentGoOnAtOnce)
{
    bool childFreed = false;
    host.StartCoroutine(Parent(log, childFreed, 0, runtime.time())).Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts", "child ends",
                                             "parent goes on at 0"}));
    EXPECT_TRUE(childFreed);
}

// The child is suspended with four waits left when its parent is stopped. Its frame has to go at
// once, and the ten further frames are more than it would have needed to log its end.
TEST_F(SchedulerTest, StoppingAParentFreesTheChildItAwaits)
{
    bool childFreed = false;
    auto handle = host.StartCoroutine(Parent(log, childFreed, 5, runtime.time()));
    Frames(1);
    host.StopCoroutine(handle);
    EXPECT_TRUE(childFreed);
    EXPECT_EQ(runtime.scheduler().Count(), 0);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
}

// Takes its own handle by reference because the handle exists only after StartCoroutine returns.
// The first wait puts the read of self after that assignment; read earlier, it would still be
// empty.
Routine StopsItself(Engine::Scheduler& scheduler, const Engine::RoutineHandle& self,
                    std::vector<std::string>& log, bool& freed)
{
    FrameGuard guard{&freed};
    co_await Engine::NextFrame{};
    // The frame cannot be destroyed here, as its code is still running. The stop takes effect at
    // the next co_await, so the line below is still logged.
    scheduler.Stop(self);
    log.push_back("runs on to its next wait");
    co_await Engine::NextFrame{};
    log.push_back("never");
}

TEST_F(SchedulerTest, ARoutineThatStopsItselfIsFreedAtItsNextWait)
{
    bool freed = false;
    Engine::RoutineHandle self;
    self = host.StartCoroutine(StopsItself(runtime.scheduler(), self, log, freed));
    Frames(1);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(runtime.scheduler().IsRunning(self));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"runs on to its next wait"}));
}

// The wait before SetActive gives the test time to start a second routine on the same host. The
// last wait is where this one is freed, since it is running when its host goes inactive.
Routine Deactivates(Engine::GameObject& object, bool& freed)
{
    FrameGuard guard{&freed};
    co_await Engine::NextFrame{};
    object.SetActive(false);
    co_await Engine::NextFrame{};
}

Routine Counts(int& count, bool& freed)
{
    FrameGuard guard{&freed};
    for (;;)
    {
        ++count;
        co_await Engine::NextFrame{};
    }
}

TEST_F(SchedulerTest, DeactivatingTheHostFromItsOwnRoutineEndsAllItsRoutines)
{
    bool firstFreed = false;
    bool secondFreed = false;
    int count = 0;
    host.StartCoroutine(Deactivates(object, firstFreed)).Detach();
    host.StartCoroutine(Counts(count, secondFreed)).Detach();
    Frames(1);
    EXPECT_TRUE(firstFreed);
    EXPECT_TRUE(secondFreed);
    // The single count comes from the start.
    EXPECT_EQ(count, 1); // stopped before its turn in the same step
    EXPECT_EQ(runtime.scheduler().CountFor(host), 0);
}

TEST_F(SchedulerTest, ADisabledHostEndsItsRoutines)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*disable)(Engine::GameObject& parent, Host& host);
    };
    const Case cases[] = {
        {"component disabled", [](Engine::GameObject&, Host& h) { h.SetEnabled(false); }},
        {"object deactivated", [](Engine::GameObject&, Host& h) { h.gameObject().SetActive(false); }},
        {"parent deactivated", [](Engine::GameObject& p, Host&) { p.SetActive(false); }},
        {"object destroyed", [](Engine::GameObject&, Host& h) { h.gameObject().Destroy(); }},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& parent = MakeObject("Parent");
        Host& child = MakeObject("Child", &parent).AddComponent<Host>();
        int count = 0;
        bool freed = false;
        child.StartCoroutine(Counts(count, freed)).Detach();
        Frames(1);
        // Each way of disabling has to free the routine before the call returns, as the checks
        // below run with no frame between.
        c.disable(parent, child);
        EXPECT_TRUE(freed) << c.name;
        EXPECT_EQ(runtime.scheduler().CountFor(child), 0) << c.name;
        Frames(3);
        // One count from the start and one from the frame before disabling; the three later frames
        // add none.
        EXPECT_EQ(count, 2) << c.name;
        parent.Destroy();
        Frames(1);
    }
}

Routine WritesAfter(float seconds, int& target)
{
    co_await Engine::WaitForSeconds{seconds};
    target = 1;
}

// The wait of 0.05 s would end on frame 6. The object goes after frame 2, and 20 more frames run
// well past the deadline.
TEST_F(SchedulerTest, ARoutineOfADestroyedObjectNeverCallsBack)
{
    int written = 0;
    host.StartCoroutine(WritesAfter(0.05f, written)).Detach();
    Frames(2);
    object.Destroy();
    Frames(20);
    EXPECT_EQ(written, 0);
}

// The condition returns false each time, so the wait cannot end by itself and only the stop can
// free the frame. The condition lives in that frame, so it must not be destroyed until the call
// has returned.
Routine StopsItselfWhileChecking(Engine::Scheduler& scheduler, const Engine::RoutineHandle& self, bool& freed)
{
    FrameGuard guard{&freed};
    co_await Engine::WaitUntil{[&]
                               {
                                   scheduler.Stop(self);
                                   return false;
                               }};
}

TEST_F(SchedulerTest, AConditionMayStopItsOwnRoutine)
{
    bool freed = false;
    Engine::RoutineHandle self;
    // The condition is first checked during this call, when self is still empty, and stopping an
    // empty handle does nothing. The real stop comes from the check in the next frame.
    self = host.StartCoroutine(StopsItselfWhileChecking(runtime.scheduler(), self, freed));
    Frames(1);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(runtime.scheduler().IsRunning(self));
}

Routine StopsOther(Engine::Scheduler& scheduler, const Engine::RoutineHandle& other)
{
    co_await Engine::NextFrame{};
    scheduler.Stop(other);
}

// The stopper is started first, so it has its turn first, and the victim is stopped while its own
// resume in the same step is still pending. The count stays at the 1 from its start.
TEST_F(SchedulerTest, ARoutineStoppedBeforeItsTurnInAStepDoesNotResume)
{
    int count = 0;
    bool freed = false;
    Engine::RoutineHandle victim;
    host.StartCoroutine(StopsOther(runtime.scheduler(), victim)).Detach();
    // The stopper holds a reference to this variable, so it sees the handle assigned here, after
    // its own start.
    victim = host.StartCoroutine(Counts(count, freed));
    Frames(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(count, 1);
}

// Covers a routine that has already ended, an empty handle and an id far from the running one;
// none of these stops may touch the routine that is running. An empty Routine gives an unset
// handle and adds nothing to the count.
TEST_F(SchedulerTest, StaleAndEmptyHandlesAreIgnored)
{
    Engine::Scheduler& scheduler = runtime.scheduler();
    const auto finished = host.StartCoroutine(Steps(log, "a", 0));
    int count = 0;
    bool freed = false;
    const auto running = host.StartCoroutine(Counts(count, freed));

    scheduler.Stop(finished);
    scheduler.Stop(Engine::RoutineHandle{});
    scheduler.Stop(Engine::RoutineHandle{running.id + 100});
    EXPECT_TRUE(scheduler.IsRunning(running));
    EXPECT_FALSE(scheduler.IsRunning(Engine::RoutineHandle{}));
    EXPECT_FALSE(host.StartCoroutine(Routine{}).IsSet());
    EXPECT_EQ(scheduler.Count(), 1);
    // Its frame writes to count and freed when it goes, so it must go before they do.
    scheduler.Stop(running);
    EXPECT_TRUE(freed);
}

TEST_F(SchedulerTest, StopAllLeavesOtherHostsAlone)
{
    Host& other = MakeObject("Other").AddComponent<Host>();
    int mine = 0;
    int theirs = 0;
    bool mineFreed = false;
    bool theirsFreed = false;
    host.StartCoroutine(Counts(mine, mineFreed)).Detach();
    other.StartCoroutine(Counts(theirs, theirsFreed)).Detach();
    host.StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(mine, 1);
    // One count from the start plus one for each of the two frames.
    EXPECT_EQ(theirs, 3);
    EXPECT_EQ(runtime.scheduler().CountFor(other), 1);
    // The routine holds references to this test's locals: end it before they go.
    other.StopAllCoroutines();
    EXPECT_TRUE(theirsFreed);
}

} // namespace
