/*
 * Works out the size a window opens with and stores the size a player chose. Chosen turns the two
 * stored numbers into a size or rejects the pair as a whole; AtStart then holds that size inside
 * the display or, without one, asks LargestFit. No state is kept here, so the preferences passed
 * in are the only memory.
 */
#include "platform/sdl/SdlWindowSize.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{

// Larger than any display; a bigger stored value is a broken preference, not a choice.
constexpr int kLargest = 16384;

} // namespace

SdlWindowSize::Size SdlWindowSize::AtStart(Size usable, std::optional<Size> chosen)
{
    if (usable.width <= 0 || usable.height <= 0)
    {
        return chosen.value_or(kFallback);
    }
    if (!chosen)
    {
        return LargestFit(usable);
    }
    // A display smaller than the smallest window gets the whole display.
    const int width = std::min(std::max(chosen->width, kSmallest.width), usable.width);
    // Each side is held on its own, so the shape is not kept: 600 x 1000 on a 1366 x 728 display
    // opens as 600 x 728.
    const int height = std::min(std::max(chosen->height, kSmallest.height), usable.height);
    return {width, height};
}

SdlWindowSize::Size SdlWindowSize::LargestFit(Size area)
{
    constexpr double kAspect = Engine::Runtime::kReferenceWidth / Engine::Runtime::kReferenceHeight;
    // Full height is tried first. In 300 x 728 it would need a width of 409, so the width leads
    // instead and gives 300 x 533; rounding down keeps the result inside the area.
    const int widthForHeight = static_cast<int>(std::floor(area.height * kAspect));
    if (widthForHeight <= area.width)
    {
        return {std::max(widthForHeight, 1), area.height};
    }
    return {area.width, std::max(static_cast<int>(std::floor(area.width / kAspect)), 1)};
}

std::optional<SdlWindowSize::Size> SdlWindowSize::Chosen(const Engine::Preferences& preferences)
{
    const Size size{preferences.GetInt(kWidthKey, 0), preferences.GetInt(kHeightKey, 0)};
    const bool usable = size.width >= kSmallest.width && size.height >= kSmallest.height &&
                        size.width <= kLargest && size.height <= kLargest;
    return usable ? std::optional<Size>(size) : std::nullopt;
}

void SdlWindowSize::Remember(Engine::Preferences& preferences, Size size)
{
    preferences.SetInt(kWidthKey, size.width);
    preferences.SetInt(kHeightKey, size.height);
}

} // namespace Platform
