/*
 * Builds one collider from a list of boxes: Read fills each box from JSON, and AddShapes passes
 * them to a ShapeBuilder.
 */
#include "engine/physics/TileBoxesCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine
{

void FieldCodec<TileBox>::Read(const Json& v, TileBox& out, LoadContext& ctx, const std::string& field)
{
    // Requiring exactly two members means that an extra or misspelt key is reported too.
    if (!v.is_object() || !v.contains("center") || !v.contains("size") || v.size() != 2)
    {
        ctx.Fail(field, "expects {\"center\": [x, y], \"size\": [w, h]}, got " + Excerpt(v));
    }
    FieldCodec<Vector2>::Read(v["center"], out.center, ctx, field + ".center");
    FieldCodec<Vector2>::Read(v["size"], out.size, ctx, field + ".size");
}

void TileBoxesCollider2D::Register(ComponentRegistry& registry)
{
    auto schema = registry.Register<TileBoxesCollider2D>("TileBoxesCollider2D");
    AddCommonFields(schema);
    schema.Field("boxes", &TileBoxesCollider2D::m_boxes);
}

void TileBoxesCollider2D::SetBoxes(std::vector<TileBox> boxes)
{
    m_boxes = std::move(boxes);
    // Comes after the assignment because AddShapes reads m_boxes.
    RefreshIfBuilt();
}

void TileBoxesCollider2D::AddShapes(ShapeBuilder& builder) const
{
    for (const TileBox& box : m_boxes)
    {
        // The builder skips boxes that are too thin, so shape indices need not match box indices.
        builder.AddBox(GetOffset() + box.center, box.size);
    }
}

} // namespace engine
