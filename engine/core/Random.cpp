/*
 * Draws uniform numbers from the app's one generator, so both Range overloads advance the same
 * sequence and an app must exist. An empty range returns early without drawing.
 */
#include "engine/core/Random.h"

#include "engine/core/App.h"

#include <random>

namespace engine
{

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // The distribution includes both ends, hence the -1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(App::Instance().GetRandom());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(App::Instance().GetRandom());
}

void Random::Seed(uint64_t seed)
{
    App::Instance().GetRandom().seed(seed);
}

} // namespace engine
