/*
 * Builds the music loop in two layers. Four chords of filtered saw pads and bass notes go into one
 * buffer, while the plucked melody goes into a second so that the echo touches it alone. The lead
 * then joins the mix and the reverb runs over the sum. Positions are counted in beats or eighths
 * and turned into seconds, and notes are mixed with wrap on because late ones ring past 20
 * seconds.
 */
#include "MusicBox.h"

#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Pluck.h"
#include "Reverb.h"

#include <array>
#include <cmath>
#include <vector>

namespace Tools
{

namespace
{

constexpr float beat = 60.0f / 96.0f;
constexpr float eighth = beat * 0.5f;
// 32 beats of 0.625 s make 20 s, or 882000 samples.
constexpr float loopSeconds = 32.0f * beat;
constexpr float twoPi = 6.2831853f;

struct Chord
{
    float bass;
    std::array<float, 3> pad;
};

// Two bars each: F maj7, G add9, E min7, A min7, a gentle IV - V - iii - vi.
constexpr std::array<Chord, 4> chords = {
    Chord{41.0f, {57.0f, 60.0f, 64.0f}}, Chord{43.0f, {59.0f, 62.0f, 69.0f}},
    Chord{40.0f, {55.0f, 59.0f, 62.0f}}, Chord{45.0f, {60.0f, 64.0f, 67.0f}}};

struct MelodyNote
{
    int at; // in eighths from the start of the loop
    float note;
};

constexpr std::array<MelodyNote, 30> melody = {
    MelodyNote{0, 69}, {2, 72},  {4, 76},  {7, 74},  {8, 72},  {11, 69}, {12, 72}, {16, 71},
    {18, 74},          {20, 79}, {23, 76}, {24, 74}, {27, 71}, {28, 74}, {30, 76}, {32, 79},
    {34, 76},          {36, 74}, {38, 71}, {40, 74}, {43, 76}, {44, 79}, {48, 81}, {50, 79},
    {52, 76},          {55, 74}, {56, 72}, {59, 76}, {60, 72}, {62, 71}};

// Three slightly detuned saws under a slowly breathing filter; the filter's swing repeats twice
// per loop so it lines up at the seam.
SampleBuffer Pad(float note, float start, float held)
{
    const Envelope level(1.3f, 2.0f, 0.85f, 1.8f);
    SampleBuffer out(level.Length(held));
    std::array<Oscillator, 3> saws = {Oscillator(Oscillator::Wave::Saw, 0.0f),
                                      Oscillator(Oscillator::Wave::Saw, 0.37f),
                                      Oscillator(Oscillator::Wave::Saw, 0.71f)};
    constexpr std::array<float, 3> detune = {0.9954f, 1.0f, 1.0046f};
    Filter first(800.0f, 0.6f);
    Filter second(800.0f, 0.6f);
    const float f = Oscillator::MidiFrequency(note);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        // Using the time in the loop, not in the note, keeps overlapping chords on the same swing.
        // One swing takes 10 s, and the cutoff moves between 300 and 1000 Hz.
        const float swing = std::sin(twoPi * (start + t) * 2.0f / loopSeconds);
        const float cutoff = 650.0f + 350.0f * swing;
        first.Set(cutoff, 0.6f);
        second.Set(cutoff, 0.6f);
        float x = 0.0f;
        for (std::size_t s = 0; s < saws.size(); ++s)
        {
            x += saws[s].Next(f * detune[s]);
        }
        // Two low passes in a row cut the saws' upper harmonics more steeply than one would.
        out[i] = second.Process(first.Process(x / 3.0f).low).low * level.At(t, held);
    }
    return out;
}

SampleBuffer Bass(float note, float held)
{
    const Envelope level(0.03f, 0.8f, 0.55f, 0.5f);
    SampleBuffer out(level.Length(held));
    Oscillator sine(Oscillator::Wave::Sine);
    Oscillator triangle(Oscillator::Wave::Triangle);
    Filter filter(500.0f, 0.7f);
    const float f = Oscillator::MidiFrequency(note);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        const float x = sine.Next(f) + 0.35f * triangle.Next(f);
        out[i] = filter.Process(x).low * level.At(t, held);
    }
    return out;
}

// A dotted-eighth echo running round the loop: repeated passes settle it to its looping state.
void Echo(SampleBuffer& buffer, float delaySeconds, float feedback, float wet)
{
    const std::size_t n = buffer.Size();
    // For the 0.9375 s the caller passes, this gives 41344 samples. The remainder by n needs a
    // buffer that isn't empty.
    const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * SampleBuffer::rate)) % n;
    std::vector<float> echo(n, 0.0f);
    for (int pass = 0; pass < 6; ++pass)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            // For i below `delay` this points near the end of the loop, where echo is still zero
            // in the first pass and holds the previous pass's result later.
            const std::size_t from = (i + n - delay) % n;
            echo[i] = buffer[from] + feedback * echo[from];
        }
    }
    // The dry signal must stay untouched until the passes are done, since they read it again.
    for (std::size_t i = 0; i < n; ++i)
    {
        buffer[i] += wet * echo[i];
    }
}

} // namespace

SampleBuffer MusicBox::BackgroundMusic()
{
    SampleBuffer mix(loopSeconds);
    const float chordSeconds = 8.0f * beat;
    for (std::size_t c = 0; c < chords.size(); ++c)
    {
        const float start = chordSeconds * static_cast<float>(c);
        for (float note : chords[c].pad)
        {
            // A pad is held 4.4 s and released over 1.8 s, so it overlaps the next chord by 1.2 s;
            // the last one wraps onto the first.
            mix.Mix(Pad(note, start, chordSeconds - 0.6f), start, 0.16f, true);
        }
        mix.Mix(Bass(chords[c].bass, 3.5f * beat), start, 0.30f, true);
        mix.Mix(Bass(chords[c].bass, 2.5f * beat), start + 4.0f * beat, 0.26f, true);
        // A fifth above the root on the chord's last beat leads into the next bass note.
        mix.Mix(Bass(chords[c].bass + 7.0f, 1.0f * beat), start + 7.0f * beat, 0.18f, true);
    }
    SampleBuffer lead(loopSeconds);
    for (const MelodyNote& m : melody)
    {
        lead.Mix(Pluck::Render(Oscillator::MidiFrequency(m.note), 1.4f, 0.45f),
                 static_cast<float>(m.at) * eighth, 0.30f, true);
    }
    Echo(lead, 3.0f * eighth, 0.35f, 0.35f);
    mix.Mix(lead, 0.0f);
    Reverb(0.8f, 0.5f).Process(mix, 0.6f, true);
    return mix;
}

} // namespace Tools
