/*
 * Holds samples whose number is set at construction and works on them in place: Mix adds another
 * buffer at a time offset, NormaliseTo scales by the measured peak, and FadeEdges ramps the ends.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace Tools
{

SampleBuffer::SampleBuffer(float seconds)
    : _samples(static_cast<std::size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(rate)))))
{
}

void SampleBuffer::Mix(const SampleBuffer& other, float atSeconds, float gain, bool wrap)
{
    // An empty buffer would make the wrap below divide by zero.
    if (_samples.empty())
    {
        return;
    }
    const long start = std::lround(atSeconds * static_cast<float>(rate));
    const long size = static_cast<long>(_samples.size());
    for (std::size_t i = 0; i < other.Size(); ++i)
    {
        long at = start + static_cast<long>(i);
        if (wrap)
        {
            // In C++ the remainder keeps the sign, so size is added first: with size 10, -3
            // becomes 7.
            at = ((at % size) + size) % size;
        }
        else if (at < 0 || at >= size)
        {
            continue;
        }
        _samples[static_cast<std::size_t>(at)] += other[i] * gain;
    }
}

float SampleBuffer::Peak() const
{
    float peak = 0.0f;
    for (float s : _samples)
    {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void SampleBuffer::NormaliseTo(float dbfs)
{
    const float peak = Peak();
    if (peak <= 0.0f)
    {
        return;
    }
    // For -6 dB and a peak of 0.25 the target is about 0.501, so the gain is about 2.0.
    const float gain = std::pow(10.0f, dbfs / 20.0f) / peak;
    for (float& s : _samples)
    {
        s *= gain;
    }
}

void SampleBuffer::FadeEdges(float inSeconds, float outSeconds)
{
    const std::size_t n = _samples.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(std::max(0.0f, inSeconds) * rate));
    const std::size_t out = std::min(n, static_cast<std::size_t>(std::max(0.0f, outSeconds) * rate));
    for (std::size_t i = 0; i < in; ++i)
    {
        _samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    // Counting from i + 1 puts the last sample at t = 1, where the factor is 0.
    for (std::size_t i = 0; i < out; ++i)
    {
        // A raised-cosine tail lands on zero with no kink.
        const float t = static_cast<float>(i + 1) / static_cast<float>(out);
        _samples[n - out + i] *= 0.5f + 0.5f * std::cos(t * 3.14159265f);
    }
}

} // namespace Tools
