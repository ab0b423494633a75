#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine
{

/// A transform seen by the 2D world: its position in the xy plane and its angle about z (radians).
/// A half turn about the vertical axis is no 2D rotation; it stays in the transform and reaches the world
/// as mirrored shapes (see ShapeBuilder), so the angle is read from the object's up direction alone.
struct BodyFrame
{
    Vector2 position;
    float angle = 0.0f;

    static BodyFrame Of(const Transform& t)
    {
        Vector3 p = t.GetPosition();
        Vector3 up = t.Up();
        return {{p.x, p.y}, std::atan2(-up.x, up.y)};
    }
    /// A world point in this frame.
    Vector2 ToLocal(Vector2 world) const
    {
        Vector2 d = world - position;
        float c = std::cos(angle);
        float s = std::sin(angle);
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
};

} // namespace engine
