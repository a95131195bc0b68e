/*
 * Produces a wave one sample per call from a phase kept between 0 and 1, which advances by
 * frequency over sample rate after the value is computed.
 */
#include "Oscillator.h"

#include "SampleBuffer.h"

#include <cmath>

namespace Tools
{

namespace
{

// Smooths the jump of a naive wave over one sample on each side of it.
double PolyBlep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Wave wave, float phase) : _wave(wave), _phase(phase - std::floor(phase)) {}

float Oscillator::Next(float frequency)
{
    const double dt = std::abs(static_cast<double>(frequency)) / SampleBuffer::rate;
    double value = 0.0;
    switch (_wave)
    {
    case Wave::Sine:
        value = std::sin(_phase * 6.283185307179586);
        break;
    case Wave::Triangle:
        value = 4.0 * std::abs(_phase - 0.5) - 1.0;
        break;
    case Wave::Saw:
        // With a non-zero frequency, at phase 0 the naive saw is -1 and PolyBlep returns -1, so
        // the sample is 0, the middle of the jump.
        value = 2.0 * _phase - 1.0 - PolyBlep(_phase, dt);
        break;
    case Wave::Square:
    {
        // The square also jumps at phase 0.5, downward, so the correction is applied again half a
        // cycle away with the opposite sign.
        const double half = _phase + 0.5 - std::floor(_phase + 0.5);
        value = (_phase < 0.5 ? 1.0 : -1.0) + PolyBlep(_phase, dt) - PolyBlep(half, dt);
        break;
    }
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return static_cast<float>(value);
}

float Oscillator::MidiFrequency(float note)
{
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

} // namespace Tools
