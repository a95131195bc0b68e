/*
 * Builds short game sound effects, one function per sound, from oscillators, noise, filters,
 * envelopes, plucks and bells. Entries pairs names with functions instead of finished audio, so
 * nothing is rendered until a caller runs one. The functions share no state and use fixed noise
 * seeds, so they can run in any order and repeat the same sound. Multi-note sounds add short
 * voices into a buffer of set length, where Mix drops what runs over.
 */
#include "SoundBook.h"

#include "Bell.h"
#include "Envelope.h"
#include "Filter.h"
#include "MusicBox.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Pluck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace Tools
{

namespace
{

constexpr float twoPi = 6.2831853f;

float Midi(float note)
{
    return Oscillator::MidiFrequency(note);
}

// A soft brass voice: two detuned saws through a filter that opens with the attack.
SampleBuffer Brass(float note, float held)
{
    const Envelope level(0.025f, 0.18f, 0.75f, 0.14f);
    const Envelope brightness(0.04f, 0.12f, 0.45f, 0.14f);
    SampleBuffer out(level.Length(held));
    Oscillator a(Oscillator::Wave::Saw, 0.0f);
    Oscillator b(Oscillator::Wave::Saw, 0.5f);
    Filter filter(1000.0f, 0.9f);
    const float f = Midi(note);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        // The vibrato is 0.3 percent deep and waits until 0.15 s, reaching full depth at 0.4 s, so
        // short notes hardly waver.
        const float vibrato =
            1.0f + 0.003f * std::sin(twoPi * 5.5f * t) * std::clamp((t - 0.15f) * 4.0f, 0.0f, 1.0f);
        // Tying the cutoff to f gives low and high notes a similar colour: for 440 Hz it runs from
        // 528 Hz at rest to 3608 Hz at the peak.
        filter.Set(f * (1.2f + 7.0f * brightness.At(t, held)), 0.9f);
        const float raw = a.Next(f * vibrato * 0.9977f) + b.Next(f * vibrato * 1.0023f);
        out[i] = filter.Process(raw * 0.5f).low * level.At(t, held);
    }
    return out;
}

// A wooden mallet on a tuned bar: a mellow pluck with the bar's fourth-harmonic ring.
SampleBuffer Marimba(float note, float seconds)
{
    SampleBuffer out = Pluck::Render(Midi(note), seconds, 0.35f);
    // The bell lasts 0.6 of the pluck, so it colours the strike and leaves the tail to the string.
    out.Mix(Bell::Render(Midi(note), seconds * 0.6f, 4.0f, 0.6f), 0.0f, 0.35f);
    return out;
}

} // namespace

std::vector<SoundBook::Entry> SoundBook::Entries()
{
    std::vector<Entry> entries;
    entries.push_back({"BackgroundMusic", MusicBox::BackgroundMusic});
    for (int step = 1; step <= 10; ++step)
    {
        // The lambda copies step, because the loop variable is gone by the time it's called.
        entries.push_back({"BallConnect_" + std::to_string(step), [step] { return BallConnect(step); }});
    }
    entries.push_back({"ChainConnected", ChainConnected});
    entries.push_back({"BombSound", BombSound});
    entries.push_back({"BombTicks", BombTicks});
    entries.push_back({"Click", Click});
    entries.push_back({"GameComplete", GameComplete});
    entries.push_back({"LevelComplete", LevelComplete});
    entries.push_back({"LevelLose", LevelLose});
    entries.push_back({"StartLevel", StartLevel});
    entries.push_back({"TimeOut", TimeOut});
    entries.push_back({"Alert", Alert});
    return entries;
}

SampleBuffer SoundBook::BallConnect(int step)
{
    // The major scale from C5: a long chain climbs an octave and a third.
    static constexpr std::array<int, 10> scale = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    // Step 1 gives index 0 and note 72; step 10 gives index 9 and note 88. Steps beyond 10 repeat
    // the top note, and 0 or less the lowest.
    const int index = std::clamp(step, 1, 10) - 1;
    const float f = Midi(72.0f + static_cast<float>(scale[static_cast<std::size_t>(index)]));
    SampleBuffer out = Pluck::Render(f, 0.15f, 0.7f);
    Oscillator body(Oscillator::Wave::Sine);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        // A quick downward glide into the note gives the pluck its bubbly "pop".
        const float t = SampleBuffer::TimeOf(i);
        // The pitch starts 3 percent sharp, about half a semitone, and is within about 1 percent
        // after 12 ms.
        const float glide = 1.0f + 0.03f * std::exp(-t / 0.012f);
        out[i] += 0.6f * body.Next(f * glide) * std::exp(-t / 0.05f) * std::min(t / 0.002f, 1.0f);
    }
    out.FadeEdges(0.0f, 0.035f);
    return out;
}

SampleBuffer SoundBook::ChainConnected()
{
    SampleBuffer out(0.4f);
    const std::array<float, 4> notes = {84.0f, 88.0f, 91.0f, 96.0f};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        const float at = 0.055f * static_cast<float>(i);
        // Each bell is shortened by its own delay so that they end together at 0.4 s; the last
        // starts at 0.165 s and lasts 0.235 s.
        out.Mix(Bell::Render(Midi(notes[i]), 0.4f - at, 2.0f, 1.4f), at, 0.5f);
        out.Mix(Pluck::Render(Midi(notes[i] - 12.0f), 0.3f - at * 0.5f, 0.6f), at, 0.25f);
    }
    out.FadeEdges(0.0f, 0.06f);
    return out;
}

SampleBuffer SoundBook::BombSound()
{
    SampleBuffer out(0.6f);
    Noise noise(0xB0B0u);
    Noise sparks(0x5EEDu);
    Filter rumble(5000.0f, 0.7f);
    Filter crackle(2500.0f, 2.0f);
    Oscillator thump(Oscillator::Wave::Sine);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        const float attack = std::min(t / 0.003f, 1.0f);
        // The cutoff falls from 7180 Hz toward 180 Hz, turning a sharp blast into a rumble.
        rumble.Set(180.0f + 7000.0f * std::exp(-t / 0.07f), 0.7f);
        const float burst = rumble.Process(noise.Next()).low * std::exp(-t / 0.17f);
        const float boom = thump.Next(38.0f + 110.0f * std::exp(-t / 0.05f)) * std::exp(-t / 0.13f);
        const float spark = sparks.Next();
        // Samples lie in [-1, 1), so about 0.4 percent exceed 0.992, roughly 176 sparks a second;
        // each makes the band-pass ring briefly.
        const float pop = (spark > 0.992f ? 1.0f : 0.0f) * std::exp(-t / 0.1f);
        const float crack = crackle.Process(pop).band;
        const float x = attack * (1.1f * burst + 1.0f * boom) + 0.8f * crack;
        // The sum can exceed 1, and tanh squeezes it smoothly into the range -1 to 1.
        out[i] = std::tanh(1.6f * x);
    }
    out.FadeEdges(0.0f, 0.1f);
    return out;
}

SampleBuffer SoundBook::BombTicks()
{
    SampleBuffer out(1.0f);
    for (int tick = 0; tick < 4; ++tick)
    {
        SampleBuffer click(0.06f);
        Noise noise(0x71C0u + static_cast<std::uint32_t>(tick));
        Filter band(3200.0f, 3.0f);
        Oscillator ring(Oscillator::Wave::Sine);
        Oscillator body(Oscillator::Wave::Sine);
        // Pitches alternate high and low, and the body follows two octaves below at 600 or 450 Hz.
        const float pitch = tick % 2 == 0 ? 2400.0f : 1800.0f;
        for (std::size_t i = 0; i < click.Size(); ++i)
        {
            const float t = SampleBuffer::TimeOf(i);
            click[i] = 0.6f * band.Process(noise.Next()).band * std::exp(-t / 0.003f) +
                       0.5f * ring.Next(pitch) * std::exp(-t / 0.008f) +
                       0.3f * body.Next(pitch * 0.25f) * std::exp(-t / 0.012f);
        }
        click.FadeEdges(0.0005f, 0.01f);
        // Ticks start at 0, 0.25, 0.5 and 0.75 s in a 1 s buffer, so the spacing carries on if the
        // sound is repeated back to back.
        out.Mix(click, 0.25f * static_cast<float>(tick));
    }
    return out;
}

SampleBuffer SoundBook::Click()
{
    SampleBuffer out(0.05f);
    Oscillator tone(Oscillator::Wave::Sine);
    Noise noise(0xC11Cu);
    Filter air(4000.0f, 0.7f);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        const float body = tone.Next(900.0f + 900.0f * std::exp(-t / 0.006f)) * std::exp(-t / 0.009f);
        const float tap = air.Process(noise.Next()).high * std::exp(-t / 0.0015f);
        out[i] = (body + 0.3f * tap) * std::min(t / 0.0005f, 1.0f);
    }
    out.FadeEdges(0.0f, 0.012f);
    return out;
}

SampleBuffer SoundBook::GameComplete()
{
    SampleBuffer out(2.0f);
    struct Note
    {
        float at;
        float note;
        float held;
    };
    // Three pick-up notes, a leap up, a turn, and the full chord.
    for (const Note& n : {Note{0.0f, 67.0f, 0.09f}, Note{0.12f, 67.0f, 0.09f}, Note{0.24f, 67.0f, 0.09f},
                          Note{0.36f, 72.0f, 0.3f}, Note{0.72f, 76.0f, 0.1f}, Note{0.84f, 74.0f, 0.08f}})
    {
        out.Mix(Brass(n.note, n.held), n.at, 0.32f);
        out.Mix(Brass(n.note - 12.0f, n.held), n.at, 0.12f);
    }
    for (float note : {60.0f, 72.0f, 76.0f, 79.0f, 84.0f})
    {
        // The chord starts at 0.96 s and takes 0.8 s plus the 0.14 s release, ending at 1.9 s,
        // inside the 2 s buffer. Its lowest note is kept softer.
        out.Mix(Brass(note, 0.8f), 0.96f, note < 70.0f ? 0.18f : 0.22f);
    }
    SampleBuffer drum(0.5f);
    Oscillator skin(Oscillator::Wave::Sine);
    for (std::size_t i = 0; i < drum.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        drum[i] = skin.Next(70.0f + 40.0f * std::exp(-t / 0.03f)) * std::exp(-t / 0.15f);
    }
    drum.FadeEdges(0.001f, 0.05f);
    out.Mix(drum, 0.96f, 0.5f);
    for (int i = 0; i < 4; ++i)
    {
        const float note = std::array<float, 4>{96.0f, 100.0f, 103.0f, 108.0f}[static_cast<std::size_t>(i)];
        // Bells climb the chord in steps of 0.08 s; the last ends at 1.94 s.
        out.Mix(Bell::Render(Midi(note), 0.7f, 3.0f, 1.0f), 1.0f + 0.08f * static_cast<float>(i), 0.12f);
    }
    out.FadeEdges(0.0f, 0.2f);
    return out;
}

SampleBuffer SoundBook::LevelComplete()
{
    SampleBuffer out(1.2f);
    const std::array<float, 6> run = {72.0f, 76.0f, 79.0f, 84.0f, 81.0f, 83.0f};
    const std::array<float, 6> times = {0.0f, 0.09f, 0.18f, 0.27f, 0.42f, 0.51f};
    for (std::size_t i = 0; i < run.size(); ++i)
    {
        out.Mix(Marimba(run[i], 0.45f), times[i], 0.45f);
    }
    for (float note : {79.0f, 84.0f, 88.0f})
    {
        // Starting at 0.62 s and lasting 0.6 s, the chord runs to 1.22 s; Mix drops the last 0.02
        // s and the closing fade hides the cut.
        out.Mix(Marimba(note, 0.6f), 0.62f, 0.4f);
        out.Mix(Bell::Render(Midi(note + 12.0f), 0.55f, 2.0f, 0.8f), 0.62f, 0.08f);
    }
    out.FadeEdges(0.0f, 0.15f);
    return out;
}

SampleBuffer SoundBook::LevelLose()
{
    SampleBuffer out(1.2f);
    const std::array<float, 4> notes = {67.0f, 66.0f, 65.0f, 64.0f};
    for (std::size_t n = 0; n < notes.size(); ++n)
    {
        const bool last = n + 1 == notes.size();
        // With the release a short note takes 0.26 s, leaving a 0.02 s gap before the next at 0.28
        // s; the last one ends at 1.17 s.
        const float held = last ? 0.28f : 0.2f;
        const Envelope level(0.02f, 0.3f, 0.8f, last ? 0.05f : 0.06f);
        SampleBuffer tone(level.Length(held));
        Oscillator soft(Oscillator::Wave::Triangle);
        Oscillator reed(Oscillator::Wave::Square);
        Filter filter(1400.0f, 0.8f);
        const float f = Midi(notes[n]);
        for (std::size_t i = 0; i < tone.Size(); ++i)
        {
            const float t = SampleBuffer::TimeOf(i);
            // The last tone wobbles and sags, the sound of giving up.
            const float wobble =
                last ? 1.0f + 0.012f * std::sin(twoPi * 6.0f * t) * std::min(t * 6.0f, 1.0f) : 1.0f;
            const float sag = last ? std::pow(2.0f, -0.5f * t / 12.0f) : 1.0f;
            const float x = 0.7f * soft.Next(f * wobble * sag) + 0.3f * reed.Next(f * wobble * sag);
            tone[i] = filter.Process(x).low * level.At(t, held);
        }
        out.Mix(tone, 0.28f * static_cast<float>(n));
    }
    out.FadeEdges(0.0f, 0.05f);
    return out;
}

SampleBuffer SoundBook::StartLevel()
{
    SampleBuffer out(0.5f);
    Noise noise(0x5700u);
    Filter band(400.0f, 1.5f);
    Oscillator sweep(Oscillator::Wave::Sine);
    for (std::size_t i = 0; i < out.Size(); ++i)
    {
        const float t = SampleBuffer::TimeOf(i);
        const float x = t / 0.5f;
        // Raising 14 to x makes the sweep even to the ear, from 350 Hz to 4900 Hz; the sine below
        // rises two octaves, from 250 to 1000 Hz.
        band.Set(350.0f * std::pow(14.0f, x), 1.5f);
        // Swells toward the end and lets go quickly, like air rushing past.
        const float level = std::sin(3.14159265f * std::pow(x, 1.4f));
        // The level peaks where x to the 1.4 is 0.5, at x = 0.61 or about 0.3 s.
        out[i] = level * (band.Process(noise.Next()).band + 0.25f * sweep.Next(250.0f * std::pow(4.0f, x)));
    }
    out.FadeEdges(0.005f, 0.03f);
    return out;
}

SampleBuffer SoundBook::TimeOut()
{
    SampleBuffer out(0.8f);
    // With the 0.05 s release the first buzz ends at 0.35 s and the second at 0.79 s, just inside
    // the buffer.
    for (const auto& [at, held] : {std::pair{0.0f, 0.3f}, std::pair{0.4f, 0.34f}})
    {
        // At a sustain of 1 there's nothing to decay to, so the decay time has no effect.
        const Envelope level(0.008f, 1.0f, 1.0f, 0.05f);
        SampleBuffer buzz(level.Length(held));
        Oscillator a(Oscillator::Wave::Square);
        Oscillator b(Oscillator::Wave::Saw, 0.25f);
        Oscillator sub(Oscillator::Wave::Square);
        Filter filter(2200.0f, 0.8f);
        for (std::size_t i = 0; i < buzz.Size(); ++i)
        {
            const float t = SampleBuffer::TimeOf(i);
            // The square and saw are 1.3 Hz apart, so they beat slowly against each other, with
            // the sub an octave below.
            const float x = 0.4f * a.Next(160.0f) + 0.4f * b.Next(161.3f) + 0.3f * sub.Next(80.0f);
            buzz[i] = filter.Process(x).low * level.At(t, held);
        }
        out.Mix(buzz, at);
    }
    out.FadeEdges(0.0f, 0.02f);
    return out;
}

SampleBuffer SoundBook::Alert()
{
    SampleBuffer out(0.4f);
    out.Mix(Bell::Render(Midi(81.0f), 0.26f, 1.0f, 0.8f), 0.0f, 0.8f);
    // This bell enters while the first still rings, a fifth higher, and ends right at 0.4 s.
    out.Mix(Bell::Render(Midi(88.0f), 0.28f, 1.0f, 0.8f), 0.12f, 0.8f);
    out.FadeEdges(0.0f, 0.02f);
    return out;
}

} // namespace Tools
