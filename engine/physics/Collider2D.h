#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ComponentRegistry.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine
{

class PhysicsSystem;
class Rigidbody2D;
class ShapeBuilder;

/// An axis-aligned box in world units.
struct Bounds2D
{
    Vector2 min;
    Vector2 max;

    Vector2 Center() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
};

/// Base of the 2D colliders. A collider moves with the rigid body on its own object or on its nearest
/// ancestor; without one it stands still on a static body of its own, following its object when code
/// moves it. The object's layer decides what it meets (see Physics2D::IgnoreLayerCollision); the object's
/// scale and rotation, a half turn about the vertical axis included, shape and place it.
///
/// A disabled collider, or one on an inactive object, has no contacts: touching pairs receive their
/// exit after the next fixed step, and enabling it again gives a fresh enter.
class Collider2D : public Component
{
public:
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;

    /// A trigger reports trigger hooks and never pushes anything.
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    /// Marks this collider as one-way when a PlatformEffector2D sits on its object.
    bool IsUsedByEffector() const { return m_usedByEffector; }
    void SetUsedByEffector(bool used);
    /// Centre of the shape in the object's local space, world units before scale.
    Vector2 GetOffset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    /// Friction coefficient, 0 = ice.
    float GetFriction() const { return m_friction; }
    void SetFriction(float friction);
    /// Restitution, 0 = no bounce, 1 = keeps all speed.
    float GetBounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    /// True for a capsule, whose middle polygon keeps only its flat-side contacts (see CapsuleCollider2D);
    /// lets the contact listener skip every other collider without asking its type.
    bool HasRoundEnds() const { return m_roundEnds; }

    /// The body this collider moves with, or null when it stands on a static body of its own.
    Rigidbody2D* GetAttachedRigidbody() const { return m_rigidbody; }
    /// World bounds of the shapes as simulated; zero-sized at the object when it has none.
    Bounds2D GetBounds() const;
    /// True when the world point lies inside one of the shapes.
    bool OverlapPoint(Vector2 worldPoint) const;
    /// True while this collider touches `other` (as reported to the contact hooks).
    bool IsTouching(const Collider2D& other) const;

    /// Re-reads the shape, its placement under the body and the layer now. Setters and enabling call it;
    /// code that moved a child collider relative to its body between steps may call it to be exact at once
    /// (the next fixed step notices on its own).
    void Refresh();

    // Internal, used by the physics layer.
    const std::vector<b2Fixture*>& GetFixtures() const { return m_fixtures; }
    /// True while the shapes are in the world.
    bool IsBuilt() const { return m_built; }
    /// True when the object moved or changed layer since the last check. Asked of every collider in every
    /// fixed step, so it reads two numbers and calls nothing.
    bool NeedsSync() const
    {
        const GameObject& object = GetGameObject();
        return m_built &&
               (object.GetLayer() != m_builtLayer || object.GetTransform().GetVersion() != m_seenVersion);
    }
    /// Re-places the shapes when the object moved or changed layer since the last check.
    void SyncIfChanged();
    /// Forgets fixtures that the body is about to free, and waits for the next check to rebuild.
    void ReleaseFixtures();
    /// Marks the transform state as seen (the body just wrote it).
    void MarkTransformSeen() { m_seenVersion = GetGameObject().GetTransform().GetVersion(); }

protected:
    Collider2D() = default;
    /// Adds the shapes in the object's local space (world units before scale).
    virtual void AddShapes(ShapeBuilder& builder) const = 0;
    /// For shape setters: re-reads the shapes when they are in the world already.
    void RefreshIfBuilt()
    {
        if (m_built)
        {
            Refresh();
        }
    }

    /// Adds the designer fields every collider shares.
    template <class T> static void AddCommonFields(SchemaBuilder<T>& schema)
    {
        schema.template Field<bool>("isTrigger", &Collider2D::m_isTrigger)
            .template Field<bool>("usedByEffector", &Collider2D::m_usedByEffector)
            .template Field<Vector2>("offset", &Collider2D::m_offset)
            .template Field<float>("friction", &Collider2D::m_friction)
            .template Field<float>("bounciness", &Collider2D::m_bounciness);
    }

protected:
    bool m_roundEnds = false;

private:
    void Build();
    void RememberPlacement(Vector2 origin, Vector2 axisX, Vector2 axisY);
    bool SameAncestors() const;
    void TearDown();
    void UpdateFilter();
    void WakeNeighbours() const;

    bool m_isTrigger = false;
    bool m_usedByEffector = false;
    Vector2 m_offset;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;

    PhysicsSystem* m_system = nullptr;
    Rigidbody2D* m_rigidbody = nullptr;
    b2Body* m_ownBody = nullptr; // static body when no rigid body is found
    std::vector<b2Fixture*> m_fixtures;
    bool m_built = false;
    uint32_t m_seenVersion = 0;
    int m_builtLayer = -1;
    // Where the shapes were placed under their body at the last build or refresh.
    Vector2 m_shapeOrigin;
    Vector2 m_shapeAxisX;
    Vector2 m_shapeAxisY;
    std::vector<const Transform*> m_ancestors;
};

} // namespace engine
