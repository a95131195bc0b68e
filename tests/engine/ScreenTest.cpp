#include "engine/system/Screen.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Rect;
using Engine::Screen;

TEST(Screen, SafeAreaIsTheWholeScreenUnlessANotchIsSimulated)
{
    Screen screen;
    screen.SetSize(540, 960);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 540, 960}));

    screen.SimulateNotch(40, 20);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 20, 540, 900}));
    screen.SetSize(1080, 1920); // the notch stays in pixels when the window changes
    EXPECT_EQ(screen.safeArea(), (Rect{0, 20, 1080, 1860}));
}

TEST(Screen, SetSafeAreaWinsOverResizesAndNotchesLargerThanTheScreenClamp)
{
    Screen screen;
    screen.SetSafeArea({10, 10, 100, 100});
    screen.SetSize(540, 960);
    EXPECT_EQ(screen.safeArea(), (Rect{10, 10, 100, 100}));

    screen.SimulateNotch(800, 800);
    EXPECT_GE(screen.safeArea().height, 0.0f);
    EXPECT_LE(screen.safeArea().y + screen.safeArea().height, 960.0f);
}

} // namespace
