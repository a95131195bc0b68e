#pragma once
// Every sound of the game, made from the synth pieces here. Each function returns the finished
// sound at its natural level; the writer normalises them all to the same peak.

#include "SampleBuffer.h"

#include <functional>
#include <string>
#include <vector>

namespace Tools
{

class SoundBook
{
public:
    struct Entry
    {
        std::string name; // the file name without ".wav"
        std::function<SampleBuffer()> make;
    };

    /** every sound with its file name, the ten connection steps and the music included */
    static std::vector<Entry> Entries();

    /** a short pluck for the step-th ball of a chain (1 .. 10, clamped), one scale step per ball */
    static SampleBuffer BallConnect(int step);
    /** a bright rising arpeggio when a chain is collected */
    static SampleBuffer ChainConnected();
    /** a boom with a noise burst */
    static SampleBuffer BombSound();
    /** four clock ticks, tick and tock */
    static SampleBuffer BombTicks();
    /** a short user-interface click */
    static SampleBuffer Click();
    /** a brass fanfare for the end of the game */
    static SampleBuffer GameComplete();
    /** a happy marimba jingle */
    static SampleBuffer LevelComplete();
    /** four falling tones */
    static SampleBuffer LevelLose();
    /** a rising swoosh */
    static SampleBuffer StartLevel();
    /** a double buzzer */
    static SampleBuffer TimeOut();
    /** a two-tone ping */
    static SampleBuffer Alert();
};

} // namespace Tools
