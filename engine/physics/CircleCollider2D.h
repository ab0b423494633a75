#pragma once

#include "engine/physics/Collider2D.h"

namespace engine
{

/// A circle collider around the offset; the radius (world units before scale) grows with the larger of
/// the object's x and y scale.
class CircleCollider2D final : public Collider2D
{
public:
    /// Registers the designer fields under "CircleCollider2D".
    static void Register(ComponentRegistry& registry);

    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

private:
    void AddShapes(ShapeBuilder& builder) const override;

    float m_radius = 0.5f;
};

} // namespace engine
