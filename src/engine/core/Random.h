#pragma once
#include <cstdint>

namespace Engine
{

/** The one shared random generator of the game; seedable so a run can be replayed. */
class Random
{
public:
    /** a uniform integer in [minInclusive, maxExclusive); an empty range gives minInclusive */
    static int Range(int minInclusive, int maxExclusive);
    /** a uniform float in [minInclusive, maxInclusive] */
    static float Range(float minInclusive, float maxInclusive);
    /** restarts the generator; the same seed gives the same numbers afterwards */
    static void Seed(std::uint64_t seed);
};

} // namespace Engine
