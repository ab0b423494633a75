/*
 * Turns boxes, polygons and circles given in a collider's local space into Box2D shapes in the
 * body's frame. The constructor fixes the affine map and empties the list; the Add methods then
 * map their points, drop shapes too small to build and append the rest in call order.
 * BodyShape::Matches lets a caller compare a built shape with one that a fixture already has.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr float kShapeTolerance = 1e-5f;
// Box2D welds polygon corners closer than half its linear slop and cannot build a polygon from fewer
// than three; such slivers are dropped rather than handed to it.
constexpr float kMinEdge = 2.0f * b2_linearSlop;

bool Near(const b2Vec2& a, const b2Vec2& b)
{
    return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance;
}
} // namespace

bool BodyShape::Matches(const b2Shape& shape) const
{
    // Guards the casts below, which are valid only when both shapes have the same type.
    if (shape.GetType() != type)
    {
        return false;
    }
    if (type == b2Shape::e_circle)
    {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        return Near(c.m_p, circle.m_p) && std::fabs(c.m_radius - circle.m_radius) <= kShapeTolerance;
    }
    const auto& p = static_cast<const b2PolygonShape&>(shape);
    if (p.m_count != polygon.m_count)
    {
        return false;
    }
    // Corners are compared in stored order; the same outline starting at another corner counts as
    // different.
    for (int32 i = 0; i < p.m_count; ++i)
    {
        if (!Near(p.m_vertices[i], polygon.m_vertices[i]))
        {
            return false;
        }
    }
    return true;
}

// m_own is passed on only as a reference here; it is constructed before the other constructor's
// body clears it.
ShapeBuilder::ShapeBuilder(Vector2 origin, Vector2 axisX, Vector2 axisY)
    : ShapeBuilder(origin, axisX, axisY, m_own)
{
}

ShapeBuilder::ShapeBuilder(Vector2 origin, Vector2 axisX, Vector2 axisY, std::vector<BodyShape>& storage)
    : m_origin(origin), m_axisX(axisX), m_axisY(axisY),
      m_radiusScale(std::max(axisX.Magnitude(), axisY.Magnitude())), m_shapes(storage)
{
    // Clearing keeps the vector's capacity, which is what makes reusing the storage worthwhile.
    m_shapes.clear();
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size)
{
    Vector2 half = size * 0.5f;
    Vector2 ex = m_axisX * half.x;
    Vector2 ey = m_axisY * half.y;
    // The cross product of the half edges times 4 is the box's area: size 2 by 1 at scale 1 gives
    // 0.5 * 4 = 2. It also catches long edges that the map has made nearly parallel.
    if (std::fabs(ex.x * ey.y - ex.y * ey.x) * 4.0f < kMinEdge * kMinEdge ||
        ex.Magnitude() * 2.0f < kMinEdge || ey.Magnitude() * 2.0f < kMinEdge)
    {
        return;
    }
    Vector2 c = Map(center);
    Vector2 corners[4] = {c - ex - ey, c + ex - ey, c + ex + ey, c - ex + ey};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
    {
        points[i] = b2Vec2(corners[i].x, corners[i].y);
    }
    BodyShape shape;
    shape.type = b2Shape::e_polygon;
    // Set() takes the convex hull, so a mirrored (clockwise) corner order is fine.
    shape.polygon.Set(points, 4);
    m_shapes.push_back(shape);
}

bool ShapeBuilder::AddPolygon(const Vector2* points, int count)
{
    // Checked first because the array below has room for only b2_maxPolygonVertices points.
    if (count < 3 || count > b2_maxPolygonVertices)
    {
        return false;
    }
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i)
    {
        Vector2 p = Map(points[i]);
        mapped[i] = b2Vec2(p.x, p.y);
    }
    for (int i = 0; i < count; ++i)
    {
        // Lengths are measured after mapping, so scale counts; the modulo includes the edge from
        // the last point to the first.
        if (b2Distance(mapped[i], mapped[(i + 1) % count]) < kMinEdge)
        {
            return false;
        }
    }
    BodyShape shape;
    shape.type = b2Shape::e_polygon;
    shape.polygon.Set(mapped, count);
    m_shapes.push_back(shape);
    return true;
}

void ShapeBuilder::AddCircle(Vector2 center, float radius)
{
    // Axis scales of 2 and 3 turn radius 0.5 into 1.5; the circle stays round.
    float r = radius * m_radiusScale;
    if (!(r > 0.0f))
    {
        return;
    }
    Vector2 c = Map(center);
    BodyShape shape;
    shape.type = b2Shape::e_circle;
    shape.circle.m_p = b2Vec2(c.x, c.y);
    shape.circle.m_radius = r;
    m_shapes.push_back(shape);
}

} // namespace engine
