/*
 * Checks how the first window size is worked out and how a player's own size survives between
 * runs. AtStart takes the usable display area and an optional chosen size: without a choice it
 * fits a portrait window, with one it limits that choice to the display. Remember and Chosen carry
 * the choice through a Preferences object, which reaches the next run only through its file.
 */
#include "platform/sdl/SdlWindowSize.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using Platform::SdlWindowSize;
using Size = SdlWindowSize::Size;

// Sizes are compared as text, so a failed check prints readable values such as "432x768".
std::string Text(Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

TEST(SdlWindowSize, StartsAtTheLargestPortraitFitOfTheUsableArea)
{
    struct Case
    {
        const char* display;
        Size usable;
        Size expected;
    };
    // The fit keeps 9:16 and drops fractions: 728 high gives 728 * 9 / 16 = 409.5, so 409 wide,
    // and 600 wide gives 1066 high.
    const Case cases[] = {
        {"landscape laptop", {1366, 768}, {432, 768}},
        {"landscape laptop under a task bar", {1366, 728}, {409, 728}},
        {"portrait full HD", {1080, 1920}, {1080, 1920}},
        {"portrait HD", {720, 1280}, {720, 1280}},
        {"portrait, wider than the game", {1200, 1920}, {1080, 1920}},
        {"narrower than the game", {600, 1920}, {600, 1066}},
        {"tiny", {100, 100}, {56, 100}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text(SdlWindowSize::AtStart(c.usable, std::nullopt)), Text(c.expected)) << c.display;
    }
}

TEST(SdlWindowSize, AChosenSizeIsKeptInsideTheUsableArea)
{
    struct Case
    {
        const char* what;
        Size usable;
        Size chosen;
        Size expected;
    };
    // Width and height are limited separately, so a choice may lose its shape: 540x960 on a 768
    // high display becomes 540x768. The 180x320 minimum gives way when the display itself is
    // smaller.
    const Case cases[] = {
        {"fits: kept as chosen, any shape", {1366, 768}, {900, 500}, {900, 500}},
        {"taller than the display", {1366, 768}, {540, 960}, {540, 768}},
        {"wider than the display", {720, 1280}, {1000, 700}, {720, 700}},
        {"below the smallest window", {1366, 768}, {100, 100}, {180, 320}},
        {"the display is smaller than the smallest window", {160, 240}, {400, 800}, {160, 240}},
        {"no display to measure", {0, 0}, {700, 900}, {700, 900}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text(SdlWindowSize::AtStart(c.usable, c.chosen)), Text(c.expected)) << c.what;
    }
    // With neither a display nor a choice there is nothing to derive a size from, so the fixed
    // fallback is used.
    EXPECT_EQ(Text(SdlWindowSize::AtStart({0, 0}, std::nullopt)), Text(SdlWindowSize::kFallback));
}

TEST(SdlWindowSize, TheChosenSizeLivesInThePreferencesAcrossRuns)
{
    Support::TempFolder folder;
    {
        Engine::Preferences preferences(folder.path() / "prefs.json");
        preferences.Load();
        EXPECT_FALSE(SdlWindowSize::Chosen(preferences).has_value()) << "nothing chosen yet";
        SdlWindowSize::Remember(preferences, {700, 1000});
        ASSERT_TRUE(preferences.Save());
    }
    // A second object on the same path has to read the size from disk, as the next run would.
    Engine::Preferences preferences(folder.path() / "prefs.json");
    preferences.Load();
    ASSERT_TRUE(SdlWindowSize::Chosen(preferences).has_value());
    EXPECT_EQ(Text(*SdlWindowSize::Chosen(preferences)), "700x1000");

    // A value no window can have is no choice: the window fits the display instead.
    const Size broken[] = {{0, 900}, {700, -5}, {100000, 900}, {179, 900}};
    // 700x1000 was readable just before, so an empty result also proves that a broken value does
    // not leave the old choice in force. 179 is one below the smallest width.
    for (const Size& size : broken)
    {
        SdlWindowSize::Remember(preferences, size);
        EXPECT_FALSE(SdlWindowSize::Chosen(preferences).has_value()) << Text(size);
    }
}

} // namespace
