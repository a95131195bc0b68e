#pragma once
// Draws a frame only where it changed over the frame before, and the same frame whole into a second
// picture, and compares them pixel by pixel: the check every partial-redraw test makes.
//
//   EXPECT_TRUE(Support::PartialMatchesWhole(partial, whole, shown, next, 540, 960, t));

#include "engine/render/DrawList.h"
#include "platform/sdl/SdlSoftwareTarget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Support
{

/** draws next over shown into partial only where it changed, and next whole into whole; a failure names the
 *  frame t and the first pixel that differs. regions (may be null) gets what the partial drawing covered */
inline ::testing::AssertionResult PartialMatchesWhole(Platform::SdlSoftwareTarget& partial,
                                                      Platform::SdlSoftwareTarget& whole,
                                                      const Engine::DrawList& shown,
                                                      const Engine::DrawList& next, int width, int height,
                                                      int t, std::vector<SDL_Rect>* regions = nullptr)
{
    std::string error;
    if (!partial.DrawChanged(shown, next, width, height, error, regions))
    {
        return ::testing::AssertionFailure() << "frame " << t << ": the partial drawing failed: " << error;
    }
    if (!whole.Draw(next, width, height, error))
    {
        return ::testing::AssertionFailure() << "frame " << t << ": the whole drawing failed: " << error;
    }
    int x = 0;
    int y = 0;
    if (!partial.SamePixels(whole, x, y))
    {
        return ::testing::AssertionFailure() << "frame " << t << ": first difference at " << x << ", " << y;
    }
    return ::testing::AssertionSuccess();
}

} // namespace Support
