#include "engine/physics/CapsuleCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/EnumField.h"
#include "engine/physics/ShapeBuilder.h"

#include <cmath>

namespace engine
{

void CapsuleCollider2D::Register(ComponentRegistry& registry)
{
    auto schema = registry.Register<CapsuleCollider2D>("CapsuleCollider2D");
    AddCommonFields(schema);
    schema.Field("size", &CapsuleCollider2D::m_size, FieldRange::AtLeast(0.0))
        .FieldWith("direction", "Vertical|Horizontal",
                   [](CapsuleCollider2D& c, const Json& v, LoadContext& ctx)
                   {
                       c.m_direction = ReadEnumField<CapsuleDirection2D>(
                           v, ctx, "direction",
                           {{"Vertical", CapsuleDirection2D::Vertical},
                            {"Horizontal", CapsuleDirection2D::Horizontal}});
                   });
}

void CapsuleCollider2D::SetSize(Vector2 size)
{
    m_size = size;
    RefreshIfBuilt();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction)
{
    m_direction = direction;
    RefreshIfBuilt();
}

bool CapsuleCollider2D::IsSideContact(Vector2 normal) const
{
    // Within 15 degrees of straight across the capsule; a side face's own normal is exactly across.
    constexpr float kMaxAlongAxis = 0.26f;
    Vector3 along =
        m_direction == CapsuleDirection2D::Vertical ? GetTransform().Up() : GetTransform().Right();
    float length = normal.Magnitude() * along.XY().Magnitude();
    return length > 0.0f && std::fabs(normal.Dot(along.XY())) <= kMaxAlongAxis * length;
}

void CapsuleCollider2D::AddShapes(ShapeBuilder& builder) const
{
    bool vertical = m_direction == CapsuleDirection2D::Vertical;
    float width = std::fabs(vertical ? m_size.x : m_size.y);
    float length = std::fabs(vertical ? m_size.y : m_size.x);
    float radius = width * 0.5f;
    float halfStraight = length * 0.5f - radius;
    Vector2 offset = GetOffset();
    if (halfStraight <= 0.0f)
    {
        builder.AddCircle(offset, radius);
        return;
    }
    Vector2 axis = vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
    builder.AddCircle(offset - axis * halfStraight, radius);
    builder.AddCircle(offset + axis * halfStraight, radius);
    // The straight part between the circles. Its sides end flush with the circles and it narrows at once
    // inside them. Box2D pushes polygons apart along a face normal, never a corner's, so a tile corner
    // at the circles' widest point could meet this part's lower face or corner and be given an upward
    // normal: a walker pressed against the step rested on it, off the ground and unable to jump. Such
    // contacts are switched off (IsSideContact) and the circles alone decide at the corners.
    Vector2 across = vertical ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f};
    float side = radius - builder.LocalPolygonSkin();
    float tuck = radius * 0.6f;
    Vector2 points[8] = {
        offset + across * side + axis * halfStraight,
        offset + across * tuck + axis * (halfStraight + tuck),
        offset - across * tuck + axis * (halfStraight + tuck),
        offset - across * side + axis * halfStraight,
        offset - across * side - axis * halfStraight,
        offset - across * tuck - axis * (halfStraight + tuck),
        offset + across * tuck - axis * (halfStraight + tuck),
        offset + across * side - axis * halfStraight,
    };
    if (side <= tuck || !builder.AddPolygon(points, 8))
    {
        builder.AddBox(offset,
                       vertical ? Vector2{width, halfStraight * 2.0f} : Vector2{halfStraight * 2.0f, width});
    }
}

} // namespace engine
