#pragma once

#include <cstdint>
#include <limits>

namespace engine
{

/// a + b held at the int32 limits instead of wrapping: a stored total (coins, counts) that reaches the
/// top stays there rather than turning into a large debt.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max())
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min())
    {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(sum);
}

} // namespace engine
