#pragma once
// White noise from a fixed seed, so every build makes the same sounds.

#include <cstdint>

namespace Tools
{

class Noise
{
public:
    /** a zero seed is replaced by a fixed non-zero one */
    explicit Noise(std::uint32_t seed);

    /** the next sample in [-1, 1) */
    float Next();

private:
    std::uint32_t _state;
};

} // namespace Tools
