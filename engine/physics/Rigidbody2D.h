#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

class b2Body;

namespace engine
{

class Collider2D;
class ComponentRegistry;
class PhysicsSystem;

/// How a body moves: pushed by forces and gravity, moved only by code, or never.
enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static,
};

/// How AddForce applies its vector.
enum class ForceMode2D
{
    Force,   ///< newtons; changes the velocity by F / mass × step over the next fixed step
    Impulse, ///< newton-seconds; changes the velocity by J / mass at once
};

/// A 2D rigid body on its object. Colliders on this object and on descendants without a body of their
/// own move with it. The body follows the object's transform when code moves the object, and writes its
/// simulated pose back to the transform after every fixed step (x, y and the angle about z; depth and a
/// half turn about the vertical axis are kept). Kinematic and static bodies meet dynamic bodies only,
/// triggers included.
class Rigidbody2D final : public Component
{
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Registers the designer fields under "Rigidbody2D".
    static void Register(ComponentRegistry& registry);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Velocity in world units per second.
    Vector2 GetVelocity() const;
    void SetVelocity(Vector2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Applies `force` at the centre of mass; see ForceMode2D for the units. Wakes the body.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// World position of the body's origin (the object's position), as of the last fixed step or move.
    Vector2 GetPosition() const;
    /// Body angle in degrees about z.
    float GetRotation() const;
    /// Moves the body to `position` during the next fixed step, sweeping through what lies between (riders
    /// on a kinematic platform are carried by friction). Meant for kinematic bodies.
    void MovePosition(Vector2 position);

    RigidbodyType2D GetBodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float GetGravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    /// Mass in kilograms, whatever the colliders' sizes; must be above 0.
    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    /// Linear damping per second (0 = none).
    float GetLinearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool GetFreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// A body that is not simulated has no contacts and is not found by queries.
    bool IsSimulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    bool IsAwake() const;

    /// True while one of this body's colliders touches `other` (as reported to the contact hooks).
    bool IsTouching(const Collider2D& other) const;
    /// The colliders that currently move with this body.
    const std::vector<Collider2D*>& GetAttachedColliders() const { return m_attached; }

    // Internal, used by the physics layer.
    b2Body* EnsureBody();
    b2Body* GetBody() const { return m_body; }
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    /// Recomputes the mass distribution after the colliders' shapes changed.
    void UpdateMass();
    /// False once the body is being torn down.
    bool CanAttach() const { return !m_destroying; }
    /// True when code moved the object since the last pull or asked for a MovePosition. Asked of every
    /// body in every fixed step, so it reads a few numbers and calls nothing.
    bool NeedsPush() const
    {
        return m_body != nullptr &&
               (GetGameObject().GetTransform().GetVersion() != m_seenVersion || m_moveTarget.has_value());
    }
    /// Moves the body to the transform when code moved the object since the last pull.
    void PushIfMoved(float fixedDeltaTime);
    /// Writes the simulated pose back to the transform.
    void Pull();

private:
    bool ShouldSimulate() const;
    void ApplySettings();
    void DestroyBody();

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    bool m_simulated = true;

    PhysicsSystem* m_system = nullptr;
    b2Body* m_body = nullptr;
    std::vector<Collider2D*> m_attached;
    uint32_t m_seenVersion = 0;
    Vector2 m_pulledPosition;
    float m_pulledAngle = 0.0f; // radians
    std::optional<Vector2> m_moveTarget;
    std::optional<Vector2> m_velocityBeforeMove;
    bool m_destroying = false; // colliders must not attach to a body on its way out
};

} // namespace engine
