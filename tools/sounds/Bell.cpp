/*
 * Renders a struck note sample by sample: one sine pushes the phase of another, and both the push
 * and the loudness decay at rates scaled to the requested length.
 */
#include "Bell.h"

#include <algorithm>
#include <cmath>

namespace Tools
{

SampleBuffer Bell::Render(float frequency, float seconds, float ratio, float index)
{
    SampleBuffer out(seconds);
    const float length = std::max(seconds, 0.01f);
    const double w = 6.283185307179586 * frequency / SampleBuffer::rate;
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        const double n = static_cast<double>(i);
        const float modulation =
            index * std::exp(-t * 9.0f / length) * static_cast<float>(std::sin(w * ratio * n));
        const float level = std::exp(-t * 4.5f / length) * std::min(t / 0.0015f, 1.0f);
        out[i] = level * static_cast<float>(std::sin(w * n + modulation));
    }
    // After `length` seconds the level is down to e^-4.5, about 0.011, which this fade takes to
    // zero.
    out.FadeEdges(0.0f, std::min(0.03f, length * 0.2f));
    return out;
}

} // namespace Tools
