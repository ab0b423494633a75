#pragma once

#include <cstdint>

namespace engine
{

/// Uniform random numbers from the app's seeded generator (seed with --seed for repeatable runs).
class Random
{
public:
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static void Seed(uint64_t seed);
};

} // namespace engine
