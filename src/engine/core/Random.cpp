/*
 * Draws uniform integers and floats from a single 64-bit Mersenne Twister, created on first use
 * from std::random_device; only draws made after Seed are repeatable.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine
{

namespace
{

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // The distribution includes both ends, so Range(0, 3) asks for 0 to 2; the guard above keeps
    // the subtraction from overflowing.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uniform_real_distribution<float> distribution(minInclusive, maxInclusive);
    return distribution(Generator());
}

void Random::Seed(std::uint64_t seed)
{
    Generator().seed(seed);
}

} // namespace Engine
