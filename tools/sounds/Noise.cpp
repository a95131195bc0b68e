/*
 * Turns a xorshift state, which would stay stuck at zero, into repeatable samples from its top 24
 * bits.
 */
#include "Noise.h"

namespace Tools
{

Noise::Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::Next()
{
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

} // namespace Tools
