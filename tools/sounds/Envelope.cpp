/*
 * Computes a note's level straight from the time and keeps no running state, so At can be called
 * for moments in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace Tools
{

// The minimum times keep the divisions in Holding and At away from zero.
Envelope::Envelope(float attack, float decay, float sustain, float release)
    : _attack(std::max(attack, 0.002f)), _decay(std::max(decay, 0.001f)),
      _sustain(std::clamp(sustain, 0.0f, 1.0f)), _release(std::max(release, 0.005f))
{
}

float Envelope::Holding(float t) const
{
    if (t < _attack)
    {
        // A half sine rises softly and meets the decay without a corner.
        return std::sin(t / _attack * 1.5707963f);
    }
    return _sustain + (1.0f - _sustain) * std::exp(-(t - _attack) / _decay);
}

float Envelope::At(float t, float held) const
{
    if (t < 0.0f)
    {
        return 0.0f;
    }
    if (t < held)
    {
        return Holding(t);
    }
    const float x = (t - held) / _release;
    if (x >= 1.0f)
    {
        return 0.0f;
    }
    const float fall = 1.0f - x;
    // Starting from the level reached at `held` lets a note released mid-attack fall without a
    // jump.
    return Holding(held) * fall * fall;
}

} // namespace Tools
