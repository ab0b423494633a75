#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace engine
{

/// An axis-aligned box in the world plane, in world units. `min` <= `max` on both axes.
struct Aabb2D
{
    Vector2 min;
    Vector2 max;

    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    constexpr Vector2 Size() const { return max - min; }
    /// Inclusive on every edge.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    /// Grows the box so that it holds `p`.
    void Encapsulate(Vector2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

} // namespace engine
