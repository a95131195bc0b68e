#pragma once
// The background music: a calm 20-second loop of soft pads, a low bass and a plucked melody.
// Notes that ring past the end fold back onto the start and the echo and reverb run round the
// loop, so the end flows into the start with no seam.

#include "SampleBuffer.h"

namespace Tools
{

class MusicBox
{
public:
    /** the whole loop, exactly 20 seconds (eight bars at 96 beats a minute) */
    static SampleBuffer BackgroundMusic();
};

} // namespace Tools
