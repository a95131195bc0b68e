/*
 * Works out which part of the screen is fully visible and raises one event when the size or that
 * area changes. An area set by hand wins over the simulated insets until new insets are given,
 * which go back through SetSize to derive it afresh.
 */
#include "engine/system/Screen.h"

#include <algorithm>

namespace Engine
{

void Screen::SetSize(int width, int height, Vector2 margin)
{
    const bool resized = width != _width || height != _height;
    _width = width;
    _height = height;
    _margin = margin;
    if (_customSafeArea)
    {
        if (resized)
        {
            OnSafeAreaChanged.Raise();
        }
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The window's insets reach into the screen only where they pass its letterbox bars.
    const float bottom = std::clamp(_insets.bottom - margin.y, 0.0f, h);
    // Bottom is clamped first and top only gets what it leaves, so the area's height never turns
    // negative. With a 40-pixel bar, a bottom inset of 60 takes 20 pixels.
    const float top = std::clamp(_insets.top - margin.y, 0.0f, h - bottom);
    const float left = std::clamp(_insets.left - margin.x, 0.0f, w);
    const float right = std::clamp(_insets.right - margin.x, 0.0f, w - left);
    const Rect area{left, bottom, w - left - right, h - bottom - top};
    if (resized || area != _safeArea)
    {
        _safeArea = area;
        OnSafeAreaChanged.Raise();
    }
}

void Screen::SetSafeArea(Rect area)
{
    _customSafeArea = true;
    if (area != _safeArea)
    {
        _safeArea = area;
        OnSafeAreaChanged.Raise();
    }
}

void Screen::SimulateInsets(ScreenInsets insets)
{
    _insets = ScreenInsets{std::max(insets.top, 0.0f), std::max(insets.bottom, 0.0f),
                           std::max(insets.left, 0.0f), std::max(insets.right, 0.0f)};
    _customSafeArea = false;
    SetSize(_width, _height, _margin);
}

} // namespace Engine
