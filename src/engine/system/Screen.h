#pragma once
#include "engine/core/Rect.h"

namespace Engine
{

/**
 * The game's screen in pixels: the letterboxed portrait area of the window. The safe area is
 * the part the system reports as fully visible, origin bottom-left.
 */
class Screen
{
public:
    int width() const { return _width; }
    int height() const { return _height; }
    Rect safeArea() const { return _safeArea; }

    /** sets the size; the safe area becomes the whole screen unless a notch is simulated */
    void SetSize(int width, int height);
    void SetSafeArea(Rect area) { _safeArea = area; _customSafeArea = true; }
    /** simulates a phone's notch: this many pixels at the top and bottom are unsafe */
    void SimulateNotch(float top, float bottom);

private:
    int _width = 1080;
    int _height = 1920;
    Rect _safeArea{0, 0, 1080, 1920};
    bool _customSafeArea = false;
    float _notchTop = 0.0f;
    float _notchBottom = 0.0f;
};

} // namespace Engine
