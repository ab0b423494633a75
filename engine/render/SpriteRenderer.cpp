/*
 * Connects sprite renderer data to its members, reports runtime colour and material changes, and
 * computes the drawn area. Loading writes the members directly, while the setters also pass each
 * change to the active recorder, if there is one. All paths that set the material replace null
 * with the default, so m_material can be dereferenced without a test.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderRecorder.h"

namespace engine
{

void SpriteRenderer::Register(ComponentRegistry& registry)
{
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::m_sprite)
        .Field("color", &SpriteRenderer::m_color)
        .FieldWith("material", "asset",
                   [](SpriteRenderer& r, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<MaterialRef>::Read(v, r.m_material, ctx, "material");
                       if (!r.m_material)
                       {
                           r.m_material = Material::Default();
                       }
                   })
        .Field("flipX", &SpriteRenderer::m_flipX)
        .Field("flipY", &SpriteRenderer::m_flipY)
        .Field("sortingOrder", &SpriteRenderer::m_sortingOrder)
        .Field("sortingLayer", &SpriteRenderer::m_sortingLayer);
}

void SpriteRenderer::SetColor(Color color)
{
    m_color = color;
    if (RenderRecorder* r = RenderRecorder::Active())
    {
        r->RecordColor(GetGameObject(), color);
    }
}

void SpriteRenderer::SetMaterial(MaterialRef material)
{
    // The null test runs before the move. Afterwards the parameter may be empty, so the name
    // recorded below comes from m_material, and a null request is logged under the default
    // material's name.
    m_material = material ? std::move(material) : Material::Default();
    if (RenderRecorder* r = RenderRecorder::Active())
    {
        r->RecordMaterial(GetGameObject(), m_material->GetName());
    }
}

Aabb2D SpriteRenderer::GetBounds() const
{
    const Transform& t = GetTransform();
    if (!m_sprite)
    {
        const Vector2 p = t.GetPosition().XY();
        return {p, p};
    }
    const Vector2 size = m_sprite->WorldSize();
    float x0 = -m_sprite->pivot.x * size.x;
    float x1 = x0 + size.x;
    float y0 = -m_sprite->pivot.y * size.y;
    float y1 = y0 + size.y;
    // Mirroring about the pivot negates both edges, and the swap keeps x0 the smaller one. A frame
    // 2 units wide with pivot.x 0.25 spans -0.5 to 1.5, and flipped it spans -1.5 to 0.5.
    if (m_flipX)
    {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    if (m_flipY)
    {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
    }
    // The box starts at a real corner, not at the origin, which may lie outside the sprite. All
    // four corners are needed because under rotation any of them can be the outermost.
    const Vector2 first = t.TransformPoint({x0, y0, 0.0f}).XY();
    Aabb2D b{first, first};
    b.Encapsulate(t.TransformPoint({x1, y0, 0.0f}).XY());
    b.Encapsulate(t.TransformPoint({x0, y1, 0.0f}).XY());
    b.Encapsulate(t.TransformPoint({x1, y1, 0.0f}).XY());
    return b;
}

} // namespace engine
