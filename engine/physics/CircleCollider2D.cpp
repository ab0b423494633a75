/*
 * Supplies a circle shape from a radius set by data or code, centred on the collider's offset.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine
{

void CircleCollider2D::Register(ComponentRegistry& registry)
{
    auto schema = registry.Register<CircleCollider2D>("CircleCollider2D");
    AddCommonFields(schema);
    schema.Field("radius", &CircleCollider2D::m_radius, FieldRange::AtLeast(0.0));
}

void CircleCollider2D::SetRadius(float radius)
{
    // Stored before the refresh, so shapes rebuilt there get the new radius.
    m_radius = radius;
    RefreshIfBuilt();
}

void CircleCollider2D::AddShapes(ShapeBuilder& builder) const
{
    builder.AddCircle(GetOffset(), m_radius);
}

} // namespace engine
