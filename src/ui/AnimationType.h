#pragma once

namespace UISystem
{

/** The screen edge a presenter's content slides in from and back out to. */
enum class AnimationType
{
    None = 0,
    VerticalUp = 1,
    VerticalDown = 2,
    HorizontalLeft = 3,
    HorizontalRight = 4,
};

} // namespace UISystem
