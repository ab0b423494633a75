/*
 * Supplies a box shape from a size set by data or code, centred on the collider's offset.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine
{

void BoxCollider2D::Register(ComponentRegistry& registry)
{
    auto schema = registry.Register<BoxCollider2D>("BoxCollider2D");
    AddCommonFields(schema);
    schema.Field("size", &BoxCollider2D::m_size, FieldRange::AtLeast(0.0));
}

void BoxCollider2D::SetSize(Vector2 size)
{
    // Stored before the refresh, so shapes rebuilt there get the new size.
    m_size = size;
    RefreshIfBuilt();
}

void BoxCollider2D::AddShapes(ShapeBuilder& builder) const
{
    builder.AddBox(GetOffset(), m_size);
}

} // namespace engine
