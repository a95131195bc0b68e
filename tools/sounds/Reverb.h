#pragma once
// A small room: parallel damped combs into series all-passes. In loop mode the tail of the end
// rings on into the start, so a looped piece has no seam.

#include "SampleBuffer.h"

#include <vector>

namespace Tools
{

class Reverb
{
public:
    /** roomSize in [0, 1] sets the tail, damping in [0, 1] darkens it */
    Reverb(float roomSize, float damping);

    /** mixes the reverberated signal into the buffer at the wet level; loop treats it as circular */
    void Process(SampleBuffer& buffer, float wet, bool loop);

private:
    struct Line
    {
        std::vector<float> samples;
        std::size_t at = 0;
        float store = 0.0f;
    };

    float Step(float x);

    float _feedback;
    float _damping;
    std::vector<Line> _combs;
    std::vector<Line> _allPasses;
};

} // namespace Tools
