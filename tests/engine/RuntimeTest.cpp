/*
 * Drives a whole runtime through the fixture and checks what its frames produce: canvas scaling,
 * the order of steps in a frame, the clock, the preferences file and the time until another frame
 * is needed. Small components, coroutines and a renderer write into vectors and variables owned by
 * the test body, which then compares them with the expected values. They hold these by reference,
 * so the variables have to be alive whenever a frame can still resume a writer. Tests move game
 * time on by calling Frame, Frames or Seconds, so deadlines can be checked to within rounding.
 */
#include "engine/Runtime.h"

#include "engine/routines/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{

using Engine::GameObject;
using ::testing::ElementsAre;

struct LetterboxCase
{
    int width;
    int height;
    float scale;
    int screenWidth;
    int screenHeight;
    // Expected place of corners[0], not rounded to whole pixels: at 1920x1080 the canvas is 607.5
    // wide, so the left bar is (1920 - 607.5) / 2 = 656.25, while screenWidth is 608.
    Engine::Vector2 canvasBottomLeft;
};

class RuntimeTest : public Support::RuntimeFixture
{
};

// In these cases the scale is the smaller of width / 1080 and height / 1920. For 1080x2400 that is
// min(1, 1.25) = 1, which leaves (2400 - 1920) / 2 = 240 below the canvas.
TEST_F(RuntimeTest, CanvasIsLetterboxedIntoTheWindow)
{
    const LetterboxCase cases[] = {
        {1080, 1920, 1.0f, 1080, 1920, {0, 0}},
        {540, 960, 0.5f, 540, 960, {0, 0}},
        {1920, 1080, 0.5625f, 608, 1080, {656.25f, 0}}, // wide: bars left and right
        {1080, 2400, 1.0f, 1080, 1920, {0, 240}},       // tall: bars above and below
    };
    EXPECT_EQ(runtime.canvas().name(), "Canvas");
    EXPECT_EQ(runtime.canvas().parent(), nullptr);
    // The same runtime is resized from row to row, so a value left over from the previous size
    // would show.
    for (const LetterboxCase& c : cases)
    {
        runtime.SetWindowSize(c.width, c.height);
        EXPECT_FLOAT_EQ(runtime.canvasScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(runtime.screen().width(), c.screenWidth) << c.width << "x" << c.height;
        EXPECT_EQ(runtime.screen().height(), c.screenHeight) << c.width << "x" << c.height;
        Engine::Vector2 corners[4];
        runtime.canvas().rectTransform().GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.canvasBottomLeft.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(corners[0].y, c.canvasBottomLeft.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_EQ(runtime.screen().safeArea().width, static_cast<float>(c.screenWidth));
    }
}

// A scale of 0 would make the mapping from world to local space divide by zero, so the scale has
// to stay positive even for an empty window.
TEST_F(RuntimeTest, MinimisedWindowKeepsTheCanvasUsable)
{
    runtime.SetWindowSize(0, 0);
    EXPECT_GT(runtime.canvasScale(), 0.0f);
    GameObject& object = MakeObject("Object");
    EXPECT_TRUE(std::isfinite(object.rectTransform().InverseTransformPoint({1, 1}).x));
}

// Notes each step of a frame in the order the runtime runs them.
class Steps final : public Engine::Component
{
public:
    Steps(GameObject& owner, std::vector<std::string>& journal) : Component(owner), _journal(journal) {}
    void Update() override { _journal.push_back("update"); }

    // The first wait keeps the routine silent when it is started, so its notes fall inside the
    // frame under test. The second wait resumes after rendering, which lets one routine mark two
    // steps.
    Engine::Routine Wait()
    {
        co_await Engine::NextFrame{};
        _journal.push_back("routine");
        co_await Engine::WaitForEndOfFrame{};
        _journal.push_back("end of frame");
    }

private:
    std::vector<std::string>& _journal;
};

class Renderer final : public Engine::IFrameRenderer
{
public:
    explicit Renderer(std::vector<std::string>& journal) : _journal(journal) {}
    void Render(Engine::Runtime&) override { _journal.push_back("render"); }

private:
    std::vector<std::string>& _journal;
};

TEST_F(RuntimeTest, FrameRunsInputUpdateRoutinesTweensRenderAndEndOfFrameInOrder)
{
    std::vector<std::string> journal;
    GameObject& object = MakeObject("Object");
    auto& steps = object.AddComponent<Steps>(journal);
    steps.StartCoroutine(steps.Wait()).Detach();
    // A delay of 0 still waits for the tween step. Fired on the spot, the call would put "tween"
    // ahead of "update".
    runtime.tweens().DelayedCall(object, 0.0f, [&] { journal.push_back("tween"); });
    Renderer renderer(journal);
    GameObject& doomed = MakeObject("Doomed");

    runtime.Frame(1.0 / 120.0, &renderer);
    doomed.Destroy();
    // Compared before the next Frames call, because that frame adds notes of its own.
    EXPECT_THAT(journal, ElementsAre("update", "routine", "tween", "render", "end of frame"));
    EXPECT_DOUBLE_EQ(runtime.time().time(), 1.0 / 120.0);
    EXPECT_EQ(runtime.time().frameCount(), 1);
    Frames(1);
    EXPECT_EQ(runtime.scene().Find("Doomed"), nullptr);
}

TEST_F(RuntimeTest, FixedWallClockAdvancesWithGameTime)
{
    const std::int64_t start = Engine::WallClock::FromCalendar(2026, 6, 1, 11, 0, 0);
    runtime.clock().FixAt(start);
    Seconds(2.0);
    // The tolerance of 10 ticks leaves room for the rounding of game time summed over many frames.
    EXPECT_NEAR(static_cast<double>(runtime.clock().NowTicks() - start),
                2.0 * static_cast<double>(Engine::WallClock::kTicksPerSecond), 10.0);
}

TEST_F(RuntimeTest, QuitWritesThePreferencesFile)
{
    runtime.preferences().SetInt("reward_index", 2);
    runtime.Quit();
    EXPECT_TRUE(std::filesystem::exists(persistentPath / "prefs.json"));
}

} // namespace

namespace
{

// Has no Update, and with one in the scene SecondsUntilDue still gives infinity, so what a test
// starts on it is what makes a frame due.
class Sleeper : public Engine::Component
{
public:
    using Component::Component;
};

Engine::Routine WaitThenNote(float seconds, double& resumedAt, const Engine::Time& time)
{
    co_await Engine::WaitForSeconds{seconds};
    resumedAt = time.time();
}

Engine::Routine EveryFrame(int& frames)
{
    for (;;)
    {
        ++frames;
        co_await Engine::NextFrame{};
    }
}

// Game time here goes from 0 to one frame, 0.5, about 0.85 and 2.0. At each stop the nearest
// pending deadline wins: the request at 0.25, the tween at 0.5 or the routine at 2.0.
TEST_F(RuntimeTest, NothingIsDueUntilARoutineDeadlineTweenOrRequestComes)
{
    auto& host = MakeObject("Host").AddComponent<Sleeper>();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(runtime.SecondsUntilDue(), inf) << "an empty scene waits for input";

    double resumedAt = -1.0;
    host.StartCoroutine(WaitThenNote(2.0f, resumedAt, runtime.time())).Detach();
    EXPECT_NEAR(runtime.SecondsUntilDue(), 2.0, 1e-6);

    auto& image = host.gameObject().AddComponent<Engine::Image>();
    runtime.tweens().Fade(image, 0.0f, 0.3f).SetDelay(0.5f);
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.5, 1e-6) << "a delayed tween is due when its delay ends";

    runtime.RequestFrameAt(runtime.time().time() + 0.25);
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.25, 1e-6);
    Frames(1);
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.5 - kFrame, 1e-6) << "a request lasts one frame";

    // A loop that sleeps the whole time and runs one frame of it.
    runtime.Frame(runtime.SecondsUntilDue());
    EXPECT_EQ(runtime.SecondsUntilDue(), 0.0) << "the tween runs now";
    // Outlasts the 0.3 s fade that began at 0.5, so the routine is the next thing due, about 1.15
    // s away.
    Seconds(0.35);
    EXPECT_NEAR(runtime.SecondsUntilDue(), 2.0 - runtime.time().time(), 1e-6) << "the tween is over";
    runtime.Frame(runtime.SecondsUntilDue());
    EXPECT_NEAR(resumedAt, 2.0, 1e-6) << "a frame after the sleep resumes the routine on time";
    EXPECT_EQ(runtime.SecondsUntilDue(), inf);

    int frames = 0;
    host.StartCoroutine(EveryFrame(frames)).Detach();
    EXPECT_EQ(runtime.SecondsUntilDue(), 0.0) << "a routine waiting a frame keeps frames coming";
    // A NaN time must not spread into the result, which stays 0 because of the routine.
    runtime.RequestFrameAt(std::nan(""));
    EXPECT_EQ(runtime.SecondsUntilDue(), 0.0);
}

} // namespace
