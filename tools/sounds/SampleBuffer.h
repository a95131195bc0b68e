#pragma once
// Mono audio at 44.1 kHz as floats in [-1, 1], with mixing and level helpers.
//
//   SampleBuffer out(0.4f);
//   out.Mix(Bell::Render(1046.5f, 0.3f), 0.06f, 0.8f);
//   out.NormaliseTo(-3.0f);

#include <cstddef>
#include <vector>

namespace Tools
{

class SampleBuffer
{
public:
    static constexpr int rate = 44100;

    /** silence of the given length; a negative length gives an empty buffer */
    explicit SampleBuffer(float seconds);

    /** the number of samples */
    std::size_t Size() const { return _samples.size(); }
    /** the length in seconds */
    float Seconds() const { return static_cast<float>(_samples.size()) / rate; }
    /** sample i; i must be below Size() */
    float& operator[](std::size_t i) { return _samples[i]; }
    /** sample i; i must be below Size() */
    float operator[](std::size_t i) const { return _samples[i]; }
    /** the time of sample i in seconds */
    static float TimeOf(std::size_t i) { return static_cast<float>(i) / rate; }

    /** adds the other buffer starting at the time; what runs past the end is dropped, or with wrap
        folded back onto the start (for seamless loops) */
    void Mix(const SampleBuffer& other, float atSeconds, float gain = 1.0f, bool wrap = false);
    /** the largest absolute sample; zero for silence */
    float Peak() const;
    /** scales so the peak sits at the level in dB below full scale; silence stays silent */
    void NormaliseTo(float dbfs);
    /** short fades at both ends so playback starts and stops without a click */
    void FadeEdges(float inSeconds, float outSeconds);

private:
    std::vector<float> _samples;
};

} // namespace Tools
