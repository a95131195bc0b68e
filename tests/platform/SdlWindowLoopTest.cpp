#include "platform/sdl/SdlWindowLoop.h"

#include "WindowFixture.h"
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
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        drawer = std::make_unique<Platform::SdlRenderer>(window->renderer(), dataPath, dataPath);
        presenter = std::make_unique<Platform::SdlPresenter>(*drawer);
        input = std::make_unique<Platform::SdlInput>(runtime.input(), *window);
        loop = std::make_unique<Platform::SdlWindowLoop>(runtime, *window, *presenter, *input);
    }
    void ReleaseWindowUsers() override
    {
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
        EXPECT_LE(runtime.time().deltaTime(), static_cast<float>(Platform::SdlWindowLoop::kLongestFrame));
    }
    EXPECT_EQ(runtime.time().frameCount(), 3);
    EXPECT_EQ(presenter->presentCount(), 1) << "an unchanging scene is presented once";
}

TEST_F(SdlWindowLoopTest, ClosingTheWindowEndsTheLoop)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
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
