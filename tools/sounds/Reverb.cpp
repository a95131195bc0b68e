/*
 * Feeds samples one by one through six parallel combs, whose sum passes through three all-passes
 * in turn; the delay lines keep their contents between calls, so a second Process on the same
 * object starts with the old tail.
 */
#include "Reverb.h"

#include <algorithm>

namespace Tools
{

// Feedback stays between 0.7 and 0.98, below 1, so the tail dies away.
Reverb::Reverb(float roomSize, float damping)
    : _feedback(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      _damping(std::clamp(damping, 0.0f, 1.0f) * 0.4f)
{
    for (std::size_t length : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u})
    {
        _combs.push_back({std::vector<float>(length), 0, 0.0f});
    }
    for (std::size_t length : {556u, 441u, 341u})
    {
        _allPasses.push_back({std::vector<float>(length), 0, 0.0f});
    }
}

float Reverb::Step(float x)
{
    const float input = x * 0.03f;
    float sum = 0.0f;
    for (Line& comb : _combs)
    {
        const float y = comb.samples[comb.at];
        // With damping above 0, this running average inside the loop dulls the echo a little more
        // on each trip round.
        comb.store = y * (1.0f - _damping) + comb.store * _damping;
        comb.samples[comb.at] = input + comb.store * _feedback;
        comb.at = (comb.at + 1) % comb.samples.size();
        sum += y;
    }
    for (Line& pass : _allPasses)
    {
        const float delayed = pass.samples[pass.at];
        pass.samples[pass.at] = sum + delayed * 0.5f;
        pass.at = (pass.at + 1) % pass.samples.size();
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(SampleBuffer& buffer, float wet, bool loop)
{
    // Looping: two warm-up rounds bring the tail to the level it has when the piece repeats.
    const int warmUps = loop ? 2 : 0;
    for (int round = 0; round < warmUps; ++round)
    {
        for (std::size_t i = 0; i < buffer.Size(); ++i)
        {
            // The output is dropped; the call fills the delay lines, and the buffer stays dry for
            // the next round.
            Step(buffer[i]);
        }
    }
    for (std::size_t i = 0; i < buffer.Size(); ++i)
    {
        buffer[i] += Step(buffer[i]) * wet;
    }
}

} // namespace Tools
