/*
 * Maps progress through a tween to eased progress. EaseValue settles both ends itself and hands
 * the open range between them to Curve, which picks the formula. Several Out curves are the In
 * curve turned round, 1 - in(1 - t), and InOut joins two half-size copies at 0.5. Back and elastic
 * curves leave the 0 to 1 range on the way, so callers must accept values outside it.
 */
#include "engine/tweens/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine
{

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas with the same steepness, each shifted to its own low point. They meet at 1: at t
// = 1/2.75 the first gives 7.5625 / 7.5625, and the second starts at 0.25 + 0.75.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
    {
        return n * t * t;
    }
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Squeezes the in curve into the first half and its mirror image into the second. For InQuad, t =
// 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOut(float t, float (*in)(float))
{
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InPow(float t, int power)
{
    float v = 1.0f;
    for (int i = 0; i < power; ++i)
    {
        v *= t;
    }
    return v;
}

float InQuad(float t)
{
    return InPow(t, 2);
}
float InCubic(float t)
{
    return InPow(t, 3);
}
float InQuart(float t)
{
    return InPow(t, 4);
}
float InExpo(float t)
{
    // Never reaches 0: at t = 0 it is still 2^-10, about 0.001, which EaseValue's exact start
    // covers.
    return std::exp2(10.0f * t - 10.0f);
}
float InSine(float t)
{
    return 1.0f - std::cos(t * kPi * 0.5f);
}

float Curve(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return InQuad(t);
    case Ease::Unset:
    case Ease::OutQuad:
        return 1.0f - InQuad(1.0f - t);
    case Ease::InOutQuad:
        return InOut(t, InQuad);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return 1.0f - InCubic(1.0f - t);
    case Ease::InOutCubic:
        return InOut(t, InCubic);
    case Ease::InQuart:
        return InQuart(t);
    case Ease::OutQuart:
        return 1.0f - InQuart(1.0f - t);
    case Ease::InOutQuart:
        return InOut(t, InQuart);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return 1.0f - InExpo(1.0f - t);
    case Ease::InOutExpo:
        return InOut(t, InExpo);
    case Ease::InBack:
        // The squared term wins early on and pulls the value below 0: about -0.088 at t = 0.5.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
    {
        const float u = 2.0f * t;
        if (u < 1.0f)
        {
            return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
        }
        const float v = u - 2.0f;
        return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
    {
        const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) * 0.5f
                        : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is no enumerator; it gets the default curve.
    return 1.0f - InQuad(1.0f - t);
}

} // namespace

float EaseValue(Ease ease, float t)
{
    // The ends are exact for every curve, so a finished tween lands exactly on its end value.
    if (!(t > 0.0f))
    {
        // NaN also ends up here, as it is not greater than 0.
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    return Curve(ease, t);
}

} // namespace Engine
