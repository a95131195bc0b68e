#pragma once
// A two-operator FM bell: the modulation (and so the brightness) fades faster than the tone.

#include "SampleBuffer.h"

namespace Tools
{

class Bell
{
public:
    /** a struck note; ratio sets the timbre (whole numbers sound sweet, 3.5 metallic), index its brightness
     */
    static SampleBuffer Render(float frequency, float seconds, float ratio = 2.0f, float index = 2.0f);
};

} // namespace Tools
