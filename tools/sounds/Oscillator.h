#pragma once
// A phase-accumulating oscillator; the saw and square are band-limited so high notes stay clean.

namespace Tools
{

class Oscillator
{
public:
    enum class Wave
    {
        Sine,
        Triangle,
        Saw,
        Square
    };

    explicit Oscillator(Wave wave, float phase = 0.0f);

    /** the next sample at the frequency in hertz; the frequency may change every sample */
    float Next(float frequency);
    /** the frequency of a MIDI note (69 is A 440); fractions give cents */
    static float MidiFrequency(float note);

private:
    Wave _wave;
    double _phase; // 0 .. 1
};

} // namespace Tools
