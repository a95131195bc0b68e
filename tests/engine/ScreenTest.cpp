/*
 * Checks how a screen derives its safe area from its size, simulated insets, letterbox bars and an
 * explicit override, and when it raises its change event. Size and insets are kept apart, so
 * either can be set first and the area follows from both.
 */
#include "engine/system/Screen.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Rect;
using Engine::Screen;
using Engine::ScreenInsets;

TEST(Screen, SafeAreaIsTheWholeScreenUnlessInsetsAreSimulated)
{
    Screen screen;
    screen.SetSize(540, 960);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 540, 960}));

    screen.SimulateInsets({40, 20, 10, 5});
    // The first two insets shorten the height, 960 - 40 - 20 = 900, and the second also moves y;
    // the last two shorten the width, 540 - 10 - 5 = 525, and the third moves x.
    EXPECT_EQ(screen.safeArea(), (Rect{10, 20, 525, 900}));
    screen.SetSize(1080, 1920); // the insets stay in pixels when the window changes
    EXPECT_EQ(screen.safeArea(), (Rect{10, 20, 1065, 1860}));
}

TEST(Screen, InsetsCountFromTheWindowsEdgesSoLetterboxBarsTakeTheirShare)
{
    Screen screen;
    // A wide window: 100 px bars left and right, none above or below.
    screen.SimulateInsets({88, 60, 130, 40});
    screen.SetSize(1080, 1920, {100.0f, 0.0f});
    // Each bar is taken off the inset on its side, not below 0: the third becomes 130 - 100 = 30
    // and the fourth, 40 - 100, becomes 0, so the width is 1080 - 30 = 1050.
    EXPECT_EQ(screen.safeArea(), (Rect{30, 60, 1050, 1772}));
    // A tall window: 50 px bars above and below.
    screen.SetSize(1080, 1920, {0.0f, 50.0f});
    EXPECT_EQ(screen.safeArea(), (Rect{130, 10, 910, 1872}));
}

TEST(Screen, InsetsLargerThanTheScreenLeaveAnEmptySafeAreaInsideIt)
{
    Screen screen;
    screen.SetSize(540, 960);
    // Each pair adds up to more than the screen, so a plain subtraction would give negative sizes.
    screen.SimulateInsets({800, 800, 400, 400});
    const Rect area = screen.safeArea();
    EXPECT_GE(area.width, 0.0f);
    EXPECT_GE(area.height, 0.0f);
    EXPECT_LE(area.x + area.width, 540.0f);
    EXPECT_LE(area.y + area.height, 960.0f);
    screen.SimulateInsets({-5, -5, 0, 0});
    EXPECT_EQ(screen.insets(), (ScreenInsets{0, 0, 0, 0}));
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 540, 960}));
}

TEST(Screen, SetSafeAreaWinsOverResizesAndInsets)
{
    Screen screen;
    screen.SetSafeArea({10, 10, 100, 100});
    screen.SetSize(540, 960);
    EXPECT_EQ(screen.safeArea(), (Rect{10, 10, 100, 100}));
    // Simulating insets ends the override: the area is computed from the size again.
    screen.SimulateInsets({20, 0, 0, 0});
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 540, 940}));
}

TEST(Screen, ChangesOfSizeOrSafeAreaAreRaisedOnce)
{
    Screen screen;
    int changes = 0;
    auto heard = screen.OnSafeAreaChanged.Subscribe([&] { ++changes; });
    // A new Screen already has this size.
    screen.SetSize(1080, 1920);
    EXPECT_EQ(changes, 0) << "nothing changed";
    screen.SimulateInsets({88, 0, 0, 0});
    EXPECT_EQ(changes, 1);
    screen.SimulateInsets({88, 0, 0, 0});
    EXPECT_EQ(changes, 1);
    screen.SetSize(540, 960);
    EXPECT_EQ(changes, 2);
}

} // namespace
