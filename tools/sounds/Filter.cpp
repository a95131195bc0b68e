/*
 * Filters a signal one sample at a time, carrying two state values between calls; Set changes the
 * coefficients alone, so a sweep doesn't reset the sound.
 */
#include "Filter.h"

#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace Tools
{

Filter::Filter(float cutoff, float q)
{
    Set(cutoff, q);
}

void Filter::Set(float cutoff, float q)
{
    const float nyquist = SampleBuffer::rate * 0.5f;
    // The tangent below shoots up toward infinity at Nyquist, so the cutoff stops at 95 percent of
    // it.
    const float fc = std::clamp(cutoff, 10.0f, nyquist * 0.95f);
    _g = std::tan(3.14159265f * fc / SampleBuffer::rate);
    _k = 1.0f / std::max(q, 0.1f);
}

Filter::Output Filter::Process(float x)
{
    const float a1 = 1.0f / (1.0f + _g * (_g + _k));
    const float a2 = _g * a1;
    const float a3 = _g * a2;
    const float v3 = x - _ic2;
    const float v1 = a1 * _ic1 + a2 * v3;
    const float v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    return {v2, v1, x - _k * v1 - v2};
}

} // namespace Tools
