#pragma once
// The window's size at start: the largest portrait rectangle of the game's shape (1080 x 1920) that
// fits the display's usable area, or the size the player last gave the window by resizing it, kept
// in the preferences ("window_width", "window_height") and held inside the usable area. Sizes are in
// the system's units (SDL's window size, not the drawable pixels).
//
//   const auto size = Platform::SdlWindowSize::AtStart({1366, 728}, SdlWindowSize::Chosen(prefs));
//   // 409 x 728

#include "engine/storage/Preferences.h"

#include <optional>

namespace Platform
{

class SdlWindowSize
{
public:
    struct Size
    {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    /** the size without a display to measure */
    static constexpr Size kFallback{540, 960};
    /** the smallest window the player can make */
    static constexpr Size kSmallest{180, 320};
    static constexpr const char* kWidthKey = "window_width";
    static constexpr const char* kHeightKey = "window_height";

    /** the size to open with inside the usable area: the chosen size held inside it, else the largest
     *  portrait fit; the fallback when the area is unknown (zero or negative) */
    static Size AtStart(Size usable, std::optional<Size> chosen);
    /** the largest rectangle of the game's shape inside the area */
    static Size LargestFit(Size area);
    /** the size the player chose, when the preferences hold a usable one */
    static std::optional<Size> Chosen(const Engine::Preferences& preferences);
    /** keeps the size in the preferences (written at their next Save) */
    static void Remember(Engine::Preferences& preferences, Size size);
};

} // namespace Platform
