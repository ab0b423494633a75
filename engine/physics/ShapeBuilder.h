#pragma once

#include "engine/core/Math.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

namespace engine
{

/// One shape of a collider, in its body's local frame.
struct BodyShape
{
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;

    const b2Shape& Get() const
    {
        return type == b2Shape::e_circle ? static_cast<const b2Shape&>(circle)
                                         : static_cast<const b2Shape&>(polygon);
    }
    /// Same geometry as the fixture's shape, within a small tolerance.
    bool Matches(const b2Shape& shape) const;
};

/// Maps a collider's local space (its object's space) into its body's frame and collects the shapes
/// that colliders describe there. The map is affine, so a mirrored or scaled object bends every point the
/// same way; circles take the larger axis scale.
class ShapeBuilder
{
public:
    /// `origin`, `axisX`, `axisY`: images in the body frame of the local origin and unit axes.
    ShapeBuilder(Vector2 origin, Vector2 axisX, Vector2 axisY);
    /// The same, collecting into `storage` (cleared first), whose memory a caller may reuse from build to
    /// build; it must outlive the builder.
    ShapeBuilder(Vector2 origin, Vector2 axisX, Vector2 axisY, std::vector<BodyShape>& storage);
    ShapeBuilder(const ShapeBuilder&) = delete;
    ShapeBuilder& operator=(const ShapeBuilder&) = delete;

    /// A box `size` wide and high centred at `center`; boxes with no area are skipped.
    void AddBox(Vector2 center, Vector2 size);
    /// A circle; radius 0 or less is skipped.
    void AddCircle(Vector2 center, float radius);
    /// A convex polygon through `points` (3 to 8, either winding). One that Box2D would weld into a sliver
    /// (an edge shorter than it can keep apart) is skipped and false returned.
    bool AddPolygon(const Vector2* points, int count);

    /// Box2D wraps every polygon in a thin skin that collides as part of it; this is its thickness in the
    /// collider's local units (under the larger axis scale, as circles are scaled).
    float LocalPolygonSkin() const { return m_radiusScale > 0.0f ? b2_polygonRadius / m_radiusScale : 0.0f; }

    Vector2 Map(Vector2 local) const { return m_origin + m_axisX * local.x + m_axisY * local.y; }
    const std::vector<BodyShape>& GetShapes() const { return m_shapes; }

private:
    Vector2 m_origin;
    Vector2 m_axisX;
    Vector2 m_axisY;
    float m_radiusScale;
    std::vector<BodyShape> m_own;
    std::vector<BodyShape>& m_shapes;
};

} // namespace engine
