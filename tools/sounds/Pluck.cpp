/*
 * Lists up to 24 sine partials once, with their step, amplitude and decay, then sums them for each
 * sample from its index.
 */
#include "Pluck.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tools
{

SampleBuffer Pluck::Render(float frequency, float seconds, float brightness)
{
    SampleBuffer out(seconds);
    const float b = std::clamp(brightness, 0.0f, 1.0f);
    // Partial amplitude falls as h to the minus tilt, with tilt from 2.1 at brightness 0 to 0.9 at
    // brightness 1.
    const float tilt = 2.1f - 1.2f * b;
    const float ring = 2.5f / std::max(seconds, 0.01f);
    struct Partial
    {
        double step;
        float amplitude;
        float decay;
    };
    std::vector<Partial> partials;
    for (int h = 1; h <= 24; ++h)
    {
        // A slightly stiff string: upper partials run a little sharp.
        const float hf = static_cast<float>(h);
        const float f = frequency * hf * std::sqrt(1.0f + 0.00015f * hf * hf);
        // Partials rise with h, so the rest would be too high as well; stopping here also stays
        // under the 22050 Hz limit where they'd alias.
        if (f > 16000.0f)
        {
            break;
        }
        // Plucked near one end: the comb of the pluck point shapes the spectrum.
        const float place = std::abs(std::sin(3.14159265f * hf * 0.21f));
        // Decay grows with h: the third partial dies 2.1 times as fast as the first.
        partials.push_back({static_cast<double>(f) / SampleBuffer::rate,
                            std::pow(hf, -tilt) * (0.3f + 0.7f * place),
                            ring * (1.0f + 0.55f * (hf - 1.0f))});
    }
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        float sum = 0.0f;
        for (const Partial& p : partials)
        {
            sum += p.amplitude * std::exp(-p.decay * t) *
                   static_cast<float>(std::sin(6.283185307179586 * p.step * static_cast<double>(i)));
        }
        const float attack = std::min(t / 0.002f, 1.0f);
        out[i] = sum * attack;
    }
    return out;
}

} // namespace Tools
