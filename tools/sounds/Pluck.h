#pragma once
// A plucked string made of decaying harmonics: bright at the attack, mellow as it rings.

#include "SampleBuffer.h"

namespace Tools
{

class Pluck
{
public:
    /** a note of the frequency lasting the seconds; brightness in [0, 1] keeps more high harmonics */
    static SampleBuffer Render(float frequency, float seconds, float brightness);
};

} // namespace Tools
