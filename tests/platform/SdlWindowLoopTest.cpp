/*
 * Runs the window loop with real time and real SDL events and checks when it draws, sleeps and
 * stops. Events are pushed into the SDL queue, the loop passes them through the input object to
 * the runtime, and the presenter counts the pictures shown. RunFrame runs a frame at once, while
 * RunDueFrame waits up to the given seconds and tells whether a frame was run. Since the timing is
 * real, frame counts are checked against bounds with some slack.
 */
#include "platform/sdl/SdlWindowLoop.h"

#include "WindowFixture.h"
#include "engine/routines/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

namespace
{

class SdlWindowLoopTest : public Support::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Events left over from creating the window would otherwise wake the loop and count as
        // input in the tests.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        drawer = std::make_unique<Platform::SdlRenderer>(window->renderer(), dataPath, dataPath);
        presenter = std::make_unique<Platform::SdlPresenter>(*drawer);
        input = std::make_unique<Platform::SdlInput>(runtime.input(), *window);
        loop = std::make_unique<Platform::SdlWindowLoop>(runtime, *window, *presenter, *input);
    }
    void ReleaseWindowUsers() override
    {
        // The loop refers to the input and the presenter, and the presenter to the drawer, so they
        // are released in the reverse order of their making.
        loop.reset();
        input.reset();
        presenter.reset();
        drawer.reset();
    }

    std::unique_ptr<Platform::SdlRenderer> drawer;
    std::unique_ptr<Platform::SdlPresenter> presenter;
    std::unique_ptr<Platform::SdlInput> input;
    std::unique_ptr<Platform::SdlWindowLoop> loop;
};

} // namespace

TEST_F(SdlWindowLoopTest, TheRuntimeTakesTheWindowsPixelSize)
{
    int width = 0;
    int height = 0;
    window->PixelSize(width, height);
    EXPECT_EQ(runtime.windowWidth(), width);
    EXPECT_EQ(runtime.windowHeight(), height);
}

TEST_F(SdlWindowLoopTest, FramesRunWithTheRealElapsedTimeAtMostATenthOfASecond)
{
    for (int i = 0; i < 3; ++i)
    {
        loop->RunFrame();
        EXPECT_GT(runtime.time().deltaTime(), 0.0f);
        EXPECT_LE(runtime.time().deltaTime(), 0.1f);
    }
    EXPECT_EQ(runtime.time().frameCount(), 3);
    // Three frames were run but the picture did not change after the first, so running a frame and
    // presenting it are counted apart.
    EXPECT_EQ(presenter->presentCount(), 1) << "an unchanging scene is presented once";
}

TEST_F(SdlWindowLoopTest, ClosingTheWindowEndsTheLoop)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event is queued before Run, which would otherwise have no reason to return.
    SDL_PushEvent(&quit);
    loop->Run();
    EXPECT_TRUE(loop->closed());
    EXPECT_LE(runtime.time().frameCount(), 1);
}

TEST_F(SdlWindowLoopTest, InputEventsReachTheRuntimeInTheNextFrame)
{
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    SDL_PushEvent(&down);
    loop->RunFrame();
    EXPECT_TRUE(runtime.input().GetMouseButtonDown(0));
    EXPECT_EQ(runtime.input().mousePosition().x, 10.0f);
}

namespace
{

class Waiter : public Engine::Component
{
public:
    using Component::Component;
};

// The coroutine keeps references to the result and the clock, so both must live until it has
// resumed or been dropped. The starting value of -1 in the test shows whether it got that far.
Engine::Routine NoteAfter(float seconds, double& at, const Engine::Time& time)
{
    co_await Engine::WaitForSeconds{seconds};
    at = time.time();
}

} // namespace

TEST_F(SdlWindowLoopTest, WithNothingDueTheLoopSleepsWithoutRunningFrames)
{
    ASSERT_TRUE(loop->RunDueFrame(0.0)) << "the first picture is drawn at once";
    const long long frames = runtime.time().frameCount();
    // Nothing is animated or waiting, so the call uses up its 0.05 seconds and returns false.
    EXPECT_FALSE(loop->RunDueFrame(0.05));
    EXPECT_FALSE(loop->RunDueFrame(0.05));
    EXPECT_EQ(runtime.time().frameCount(), frames) << "no frame runs while nothing is due";
    EXPECT_EQ(presenter->presentCount(), 1);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    SDL_PushEvent(&motion);
    EXPECT_TRUE(loop->RunDueFrame(1.0)) << "input wakes the loop";
    EXPECT_EQ(runtime.time().frameCount(), frames + 1);
    EXPECT_EQ(runtime.input().mousePosition().x, 5.0f);
}

TEST_F(SdlWindowLoopTest, AfterASleepGameTimeAdvancesByTheTimeSleptSoWaitsEndOnTime)
{
    ASSERT_TRUE(loop->RunDueFrame(0.0));
    auto& host = MakeObject("Host").AddComponent<Waiter>();
    double resumedAt = -1.0;
    const double startedAt = runtime.time().time();
    host.StartCoroutine(NoteAfter(0.3f, resumedAt, runtime.time())).Detach();
    // The limit of 2 seconds is well beyond the wait of 0.3, so the loop must wake for the routine
    // and not for the end of the limit.
    ASSERT_TRUE(loop->RunDueFrame(2.0));
    EXPECT_EQ(runtime.time().frameCount(), 2) << "one frame for the whole wait";
    EXPECT_GE(resumedAt, startedAt + 0.3 - 1e-6);
    // Frames run back to back are limited to 0.1 seconds. With that limit here, game time would
    // move on by 0.1 and the routine would need further frames to finish.
    EXPECT_GT(runtime.time().deltaTime(), 0.1f) << "a deliberate sleep is not cut to the longest frame";
}

TEST_F(SdlWindowLoopTest, ARunningTweenKeepsFramesComing)
{
    ASSERT_TRUE(loop->RunDueFrame(0.0));
    auto& image = MakeObject("Panel").AddComponent<Engine::Image>();
    runtime.tweens().Fade(image, 0.0f, 0.1f);
    int frames = 0;
    // The loop ends at the first half second without a due frame, which comes once the fade of 0.1
    // seconds is over.
    while (loop->RunDueFrame(0.5))
    {
        ++frames;
    }
    EXPECT_GE(frames, 5) << "frames at the frame rate while the fade runs";
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
    EXPECT_EQ(runtime.tweens().Count(), 0);
}

TEST_F(SdlWindowLoopTest, LeftAloneAnAnimationRunsAtTheIdleRateAndInputBringsBackTheFullRate)
{
    // Each fade lasts 0.3 s: about 18 frames at the idle rate, 36 at the full one.
    ASSERT_TRUE(loop->RunDueFrame(0.0));
    auto& image = MakeObject("Panel").AddComponent<Engine::Image>();
    runtime.tweens().Fade(image, 0.0f, 0.3f);
    int alone = 0;
    while (loop->RunDueFrame(0.5))
    {
        ++alone;
    }
    EXPECT_GE(alone, 5);
    // 0.3 seconds at 60 a second make 18 frames; the rest up to 22 is slack for timing.
    EXPECT_LE(alone, 22) << "with nobody at the controls frames come at most 60 a second";

    runtime.tweens().Fade(image, 1.0f, 0.3f);
    int touched = 0;
    // The limit of 200 stops the test from hanging if the fade does not finish.
    while (runtime.tweens().Count() > 0 && touched < 200)
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        // The position changes with every event, from 5 to 11 and round again, so each one is a
        // real movement.
        motion.motion.x = 5 + touched % 7;
        SDL_PushEvent(&motion);
        ASSERT_TRUE(loop->RunDueFrame(0.5));
        ++touched;
    }
    EXPECT_GT(touched, alone + 6) << "while the finger moves, frames come at the full rate";
}

TEST_F(SdlWindowLoopTest, AFadeOverTheWholeSoftwareWindowRunsAtTheIdleRateEvenWhileTheFingerMoves)
{
    // The window's own presenter, which draws in software only where the picture changed.
    ASSERT_TRUE(window->software());
    // These two stand in for the fixture's presenter and loop but share its runtime, drawer and
    // input.
    Platform::SdlPresenter windowPresenter(*drawer, window.get());
    Platform::SdlWindowLoop windowLoop(runtime, *window, windowPresenter, *input);
    ASSERT_TRUE(windowLoop.RunDueFrame(0.0));
    auto& dim = MakeObject("Dim").AddComponent<Engine::Image>();
    // Anchors at opposite corners with no extra size stretch the image over the whole window,
    // while the spot covers just 20 by 20.
    dim.rectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.rectTransform().SetSizeDelta({0.0f, 0.0f});
    auto& spot = MakeObject("Spot").AddComponent<Engine::Image>();
    spot.rectTransform().SetCentered({20.0f, 20.0f});
    const auto framesOfAFade = [&](Engine::Image& faded)
    {
        // The target is the far end from the present alpha, so each fade makes a visible change.
        runtime.tweens().Fade(faded, faded.alpha() > 0.5f ? 0.0f : 1.0f, 0.3f);
        int frames = 0;
        while (runtime.tweens().Count() > 0 && frames < 200)
        {
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.x = 5 + frames % 7;
            SDL_PushEvent(&motion);
            if (!windowLoop.RunDueFrame(0.5))
            {
                break;
            }
            ++frames;
        }
        return frames;
    };
    const int whole = framesOfAFade(dim);
    EXPECT_LE(whole, 22) << "a fade over the whole window is drawn at most 60 times a second";
    // The first fade has ended by now, so only the small spot changes and the area to redraw is
    // small. The gap of 6 frames keeps ordinary timing noise from passing as a higher rate.
    EXPECT_GT(framesOfAFade(spot), whole + 6) << "a small change under the finger keeps the full rate";
}
