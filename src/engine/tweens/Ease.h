#pragma once

namespace Engine
{

/** Easing curves; Unset means the default, OutQuad. */
enum class Ease
{
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/** the eased fraction of t in [0, 1]; pure */
float EaseValue(Ease ease, float t);

} // namespace Engine
