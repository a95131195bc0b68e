#include "engine/system/Screen.h"

#include <algorithm>

namespace Engine
{

void Screen::SetSize(int width, int height)
{
    _width = width;
    _height = height;
    if (!_customSafeArea)
    {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float bottom = std::min(_notchBottom, h);
        const float top = std::min(_notchTop, h - bottom);
        _safeArea = Rect{0.0f, bottom, w, h - bottom - top};
    }
}

void Screen::SimulateNotch(float top, float bottom)
{
    _notchTop = std::max(top, 0.0f);
    _notchBottom = std::max(bottom, 0.0f);
    _customSafeArea = false;
    SetSize(_width, _height);
}

} // namespace Engine
