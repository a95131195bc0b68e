#pragma once
// A state-variable filter (low, band and high pass at once) that stays stable while its cutoff
// sweeps every sample.

namespace Tools
{

class Filter
{
public:
    struct Output
    {
        float low;
        float band;
        float high;
    };

    /** cutoff in hertz (kept below the Nyquist limit), resonance q from about 0.5 up */
    Filter(float cutoff, float q);

    /** moves the cutoff and resonance; takes effect on the next sample */
    void Set(float cutoff, float q);
    /** filters one sample */
    Output Process(float x);

private:
    float _g = 0.0f;
    float _k = 0.0f;
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
};

} // namespace Tools
