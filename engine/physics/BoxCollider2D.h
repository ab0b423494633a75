#pragma once

#include "engine/physics/Collider2D.h"

namespace engine
{

/// A box collider, `size` wide and high (world units before scale) around the offset.
class BoxCollider2D final : public Collider2D
{
public:
    /// Registers the designer fields under "BoxCollider2D".
    static void Register(ComponentRegistry& registry);

    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size);

private:
    void AddShapes(ShapeBuilder& builder) const override;

    Vector2 m_size{1.0f, 1.0f};
};

} // namespace engine
