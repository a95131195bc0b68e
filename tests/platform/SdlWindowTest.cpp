/*
 * Runs a real window on the dummy video driver and checks two things about its size: full screen
 * covers the display and is undone by a second toggle, and a resize is remembered only if the
 * player made it. Resizes are reported by calling NoteResized directly, so the test decides which
 * size arrives in which window state.
 */
#include "platform/sdl/SdlWindow.h"

#include "WindowFixture.h"

#include <gtest/gtest.h>

namespace
{

class SdlWindowTest : public Support::WindowFixture
{
protected:
    void Size(int& width, int& height) const { window->PointSize(width, height); }
};

TEST_F(SdlWindowTest, FullScreenCoversTheDisplayAndGivesTheWindowItsPlaceBack)
{
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    window->ToggleFullscreen();
    EXPECT_TRUE(window->isFullscreen());
    int width = 0;
    int height = 0;
    Size(width, height);
    EXPECT_EQ(width, display.w);
    EXPECT_EQ(height, display.h);

    window->ToggleFullscreen();
    EXPECT_FALSE(window->isFullscreen());
    Size(width, height);
    EXPECT_EQ(width, Platform::SdlWindow::kStartWidth);
    EXPECT_EQ(height, Platform::SdlWindow::kStartHeight);
}

TEST_F(SdlWindowTest, OnlyASizeThePlayerGaveTheWindowIsKeptAndWrittenWhenItCloses)
{
    Engine::Preferences& preferences = runtime.preferences();
    window->PlaceInUsableArea(true);
    window->RememberSizesIn(preferences);
    int width = 0;
    int height = 0;
    Size(width, height);
    // Reporting the size the window already has must not count as a choice.
    window->NoteResized(width, height);
    EXPECT_FALSE(Platform::SdlWindowSize::Chosen(preferences).has_value()) << "the size the game gave it";

    window->ToggleFullscreen();
    window->NoteResized(1920, 1080);
    EXPECT_FALSE(Platform::SdlWindowSize::Chosen(preferences).has_value()) << "full screen is no choice";
    window->ToggleFullscreen();

    window->NoteResized(700, 600);
    // Closing the window writes the file, so this must come before the second Preferences object
    // loads it.
    window.reset();
    Engine::Preferences stored(preferences.file());
    stored.Load();
    ASSERT_TRUE(Platform::SdlWindowSize::Chosen(stored).has_value()) << "written when the window went";
    EXPECT_EQ(Platform::SdlWindowSize::Chosen(stored)->width, 700);
    EXPECT_EQ(Platform::SdlWindowSize::Chosen(stored)->height, 600);
}

} // namespace
