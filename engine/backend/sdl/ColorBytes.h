#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{

/// A 0..1 channel as the 0..255 byte SDL works in, rounded to the nearest.
inline uint8_t ChannelToByte(float c)
{
    return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

/// A 0..255 byte as a 0..1 channel.
inline float ByteToChannel(uint8_t b)
{
    return float(b) / 255.0f;
}

/// Channel-by-channel product of two colours.
inline Color Multiply(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine
