#include "engine/physics/CapsuleCollider2D.h"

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
    builder.AddBox(offset,
                   vertical ? Vector2{width, halfStraight * 2.0f} : Vector2{halfStraight * 2.0f, width});
}

} // namespace engine
