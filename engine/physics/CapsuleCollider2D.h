#pragma once

#include "engine/physics/Collider2D.h"

namespace engine
{

/// Which way a capsule's straight part runs.
enum class CapsuleDirection2D
{
    Vertical,
    Horizontal,
};

/// A capsule collider: a box `size` wide and high (world units before scale) around the offset with its
/// short ends rounded into half circles. Built from two circles and a polygon between them, so a walker's
/// round feet slide over the seams between ground boxes and over tile corners. A capsule whose length does
/// not exceed its width is a circle.
class CapsuleCollider2D final : public Collider2D
{
public:
    CapsuleCollider2D() { m_roundEnds = true; }

    /// Registers the designer fields under "CapsuleCollider2D".
    static void Register(ComponentRegistry& registry);

    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size);
    CapsuleDirection2D GetDirection() const { return m_direction; }
    void SetDirection(CapsuleDirection2D direction);

    /// Whether a contact of the straight middle part, with this world normal, is one of its flat sides.
    /// The others meet a corner at a round end, where the circles give the true push; the contact
    /// listener switches them off for the step.
    bool IsSideContact(Vector2 normal) const;

private:
    void AddShapes(ShapeBuilder& builder) const override;

    Vector2 m_size{0.5f, 1.0f};
    CapsuleDirection2D m_direction = CapsuleDirection2D::Vertical;
};

} // namespace engine
