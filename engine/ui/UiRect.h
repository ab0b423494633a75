#pragma once

#include "engine/core/Math.h"

namespace engine
{

/// A rectangle on the interface canvas, in reference pixels of the 640 × 360 canvas, measured from its
/// bottom-left corner with y up (the way layouts are written).
struct UiRect
{
    float x = 0.0f; ///< left edge
    float y = 0.0f; ///< bottom edge
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive on every edge; a rectangle of negative size contains nothing.
    constexpr bool Contains(Vector2 p) const
    {
        return width >= 0.0f && height >= 0.0f && p.x >= x && p.x <= x + width && p.y >= y &&
               p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

} // namespace engine
