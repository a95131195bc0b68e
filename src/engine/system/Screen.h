#pragma once
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine
{

/** Pixels of the window a phone's notch, home bar or rounded corners keep from view, edge by edge. */
struct ScreenInsets
{
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

/**
 * The game's screen in pixels: the letterboxed portrait area of the window. The safe area is
 * the part the system reports as fully visible, origin bottom-left.
 *
 *   screen.SimulateInsets({88, 60, 0, 0});   // a phone's notch and home bar, in window pixels
 *   auto c = screen.OnSafeAreaChanged.Subscribe([&] { Refit(); });
 */
class Screen
{
public:
    /** raised when the size or the safe area changed */
    Event<> OnSafeAreaChanged;

    int width() const { return _width; }
    int height() const { return _height; }
    Rect safeArea() const { return _safeArea; }
    /** the simulated insets, in window pixels */
    ScreenInsets insets() const { return _insets; }

    /** sets the size; margin is the letterbox bar on each side (x) and above and below (y) in window pixels.
     *  The safe area becomes the screen less the simulated insets that reach into it, unless it was set */
    void SetSize(int width, int height, Vector2 margin = {});
    void SetSafeArea(Rect area);
    /** simulates a phone's notch and home bar: these window pixels at each edge are unsafe */
    void SimulateInsets(ScreenInsets insets);

private:
    int _width = 1080;
    int _height = 1920;
    Vector2 _margin;
    Rect _safeArea{0, 0, 1080, 1920};
    bool _customSafeArea = false;
    ScreenInsets _insets;
};

} // namespace Engine
