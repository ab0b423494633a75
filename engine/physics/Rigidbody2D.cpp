/*
 * Keeps a Box2D body and an object's transform in step, in both directions. EnsureBody creates the
 * body on first need from the transform and the stored settings; later setters store their value
 * and hand it to the body if there is one. PushIfMoved carries moves made by code into the body
 * before a step, and Pull writes the simulated pose back after it. The pulled pose and the seen
 * transform version are shared by both, so that a write-back is not mistaken for a move by code.
 * Once DestroyBody has run, no new body is created.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EnumField.h"
#include "engine/physics/PhysicsSystem.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine
{

namespace
{
b2BodyType ToBox2D(RigidbodyType2D type)
{
    switch (type)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}
} // namespace

void Rigidbody2D::Register(ComponentRegistry& registry)
{
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .FieldWith("bodyType", "Dynamic|Kinematic|Static",
                   [](Rigidbody2D& rb, const Json& v, LoadContext& ctx)
                   {
                       rb.m_bodyType =
                           ReadEnumField<RigidbodyType2D>(v, ctx, "bodyType",
                                                          {{"Dynamic", RigidbodyType2D::Dynamic},
                                                           {"Kinematic", RigidbodyType2D::Kinematic},
                                                           {"Static", RigidbodyType2D::Static}});
                   })
        .Field("gravityScale", &Rigidbody2D::m_gravityScale)
        .FieldWith("mass", "float",
                   [](Rigidbody2D& rb, const Json& v, LoadContext& ctx)
                   {
                       // The type is tested first so that the value is read as a float only when
                       // it is a number. Zero and negative masses are refused because UpdateMass
                       // spreads the mass over the shapes as density.
                       if (!v.is_number() || !(v.get<float>() > 0.0f))
                       {
                           ctx.Fail("mass", "expects a number above 0, got " + Excerpt(v));
                       }
                       rb.m_mass = v.get<float>();
                   })
        .Field("linearDrag", &Rigidbody2D::m_linearDrag)
        .Field("angularDrag", &Rigidbody2D::m_angularDrag)
        .Field("freezeRotation", &Rigidbody2D::m_freezeRotation)
        .Field("simulated", &Rigidbody2D::m_simulated);
}

Rigidbody2D::~Rigidbody2D()
{
    DestroyBody();
}

void Rigidbody2D::Awake()
{
    // Must come first: it sets m_system, which the next call goes through.
    EnsureBody();
    // Colliders enabled before this body existed stand on static bodies of their own; they move over now.
    m_system->ReattachColliders(GetGameObject());
}

void Rigidbody2D::OnEnable()
{
    b2Body* body = EnsureBody();
    // Enabling the component is not enough by itself: with m_simulated off the body stays out of
    // the simulation.
    body->SetEnabled(ShouldSimulate());
    // Back in the world it must look at its surroundings again, even if it was resting when it left.
    body->SetAwake(true);
}

void Rigidbody2D::OnDisable()
{
    if (m_body != nullptr)
    {
        // The body is switched off, not destroyed, so its fixtures and velocity are still there
        // when OnEnable brings it back.
        m_body->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy()
{
    // The destructor calls this again, which does no harm: by then the list is empty and m_body is
    // null.
    DestroyBody();
}

bool Rigidbody2D::ShouldSimulate() const
{
    return m_simulated && IsActiveAndEnabled() && !m_destroying;
}

b2Body* Rigidbody2D::EnsureBody()
{
    // After teardown this returns null instead of creating a body, which is why SetVelocity and
    // AddForce test the result.
    if (m_body != nullptr || m_destroying)
    {
        return m_body;
    }
    m_system = &PhysicsSystem::Get();
    BodyFrame frame = BodyFrame::Of(GetTransform());
    b2BodyDef def;
    def.type = ToBox2D(m_bodyType);
    def.position.Set(frame.position.x, frame.position.y);
    def.angle = frame.angle;
    def.enabled = ShouldSimulate();
    m_body = m_system->GetWorld().CreateBody(&def);
    m_system->Add(*this);
    // The body starts exactly at the transform, so this pose counts as already exchanged and the
    // first push or pull finds nothing to do.
    m_pulledPosition = frame.position;
    m_pulledAngle = frame.angle;
    m_seenVersion = GetTransform().GetVersion();
    ApplySettings();
    return m_body;
}

void Rigidbody2D::ApplySettings()
{
    m_body->SetGravityScale(m_gravityScale);
    m_body->SetLinearDamping(m_linearDrag);
    m_body->SetAngularDamping(m_angularDrag);
    m_body->SetFixedRotation(m_freezeRotation);
    // Comes last because changing fixed rotation makes Box2D recompute the mass from the fixtures,
    // which would discard a mass set by hand on a body without solid area.
    UpdateMass();
}

void Rigidbody2D::DestroyBody()
{
    // Set before the colliders let go, so that CanAttach already refuses them and EnsureBody
    // cannot create a replacement body.
    m_destroying = true;
    // The world frees the fixtures with the body; their colliders must forget them first and find a new
    // home (an ancestor's body or one of their own) at the next check.
    std::vector<Collider2D*> attached = std::move(m_attached);
    // The loop runs over a local list, so a Detach call made while a collider releases its
    // fixtures cannot disturb the iteration.
    m_attached.clear();
    for (Collider2D* c : attached)
    {
        c->ReleaseFixtures();
    }
    if (m_body != nullptr)
    {
        m_system->GetWorld().DestroyBody(m_body);
        m_body = nullptr;
        m_system->Remove(*this);
    }
}

void Rigidbody2D::Attach(Collider2D& collider)
{
    // Attaching twice keeps a single entry, so DestroyBody releases each collider once.
    if (std::find(m_attached.begin(), m_attached.end(), &collider) == m_attached.end())
    {
        m_attached.push_back(&collider);
    }
}

void Rigidbody2D::Detach(Collider2D& collider)
{
    m_attached.erase(std::remove(m_attached.begin(), m_attached.end(), &collider), m_attached.end());
}

// Measures the solid fixtures' total area, derives one density for all of them and lets Box2D
// compute mass, centre and inertia from it. Has to run again after anything that changes shapes,
// mass, body type or fixed rotation.
void Rigidbody2D::UpdateMass()
{
    if (m_body == nullptr)
    {
        return;
    }
    float area = 0.0f;
    for (b2Fixture* f = m_body->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        if (!f->IsSensor())
        {
            b2MassData unit;
            // At density 1 the computed mass equals the shape's area.
            f->GetShape()->ComputeMass(&unit, 1.0f);
            area += unit.mass;
        }
    }
    // Density follows the colliders' area so that the body weighs what the designer asked for, however
    // big its shapes are; triggers carry no weight.
    float density = area > 0.0f ? m_mass / area : 0.0f;
    // With mass 6 and two solid boxes of area 1 and 2, the density is 6 / 3 = 2 and the boxes
    // weigh 2 and 4.
    for (b2Fixture* f = m_body->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        f->SetDensity(f->IsSensor() ? 0.0f : density);
    }
    // SetDensity alone leaves the body's mass unchanged; this call makes the new densities count.
    m_body->ResetMassData();
    // Without solid area the densities add up to no mass, so a dynamic body gets its mass
    // directly. Mass 4 gives inertia 2, or 0 when rotation is frozen.
    if (area <= 0.0f && m_body->GetType() == b2_dynamicBody)
    {
        b2MassData data;
        data.mass = m_mass;
        data.center.SetZero();
        data.I = m_freezeRotation ? 0.0f : m_mass * 0.5f;
        m_body->SetMassData(&data);
    }
}

Vector2 Rigidbody2D::GetVelocity() const
{
    if (m_body == nullptr)
    {
        return {};
    }
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    // Creates the body if needed, so a velocity set before Awake is not lost. Box2D ignores
    // velocities on static bodies.
    b2Body* body = EnsureBody();
    if (body != nullptr)
    {
        body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

float Rigidbody2D::GetAngularVelocity() const
{
    return m_body != nullptr ? m_body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    b2Body* body = EnsureBody();
    if (body != nullptr)
    {
        body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    b2Body* body = EnsureBody();
    if (body == nullptr)
    {
        return;
    }
    // Box2D applies both kinds to dynamic bodies only.
    if (mode == ForceMode2D::Impulse)
    {
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    }
    else
    {
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

Vector2 Rigidbody2D::GetPosition() const
{
    // Before the body exists, or after its teardown, the transform is the only source of the
    // position.
    if (m_body == nullptr)
    {
        Vector3 p = GetTransform().GetPosition();
        return {p.x, p.y};
    }
    b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::GetRotation() const
{
    return (m_body != nullptr ? m_body->GetAngle() : BodyFrame::Of(GetTransform()).angle) * kRadToDeg;
}

void Rigidbody2D::MovePosition(Vector2 position)
{
    // Only remembered here; PushIfMoved acts on it. A second call before the next step replaces
    // the first target.
    m_moveTarget = position;
}

bool Rigidbody2D::IsAwake() const
{
    return m_body != nullptr && m_body->IsAwake();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    m_bodyType = type;
    if (m_body != nullptr)
    {
        m_body->SetType(ToBox2D(type));
        // SetType makes Box2D recompute the mass from the fixtures, so a mass set by hand has to
        // be set again.
        UpdateMass();
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_gravityScale = scale;
    if (m_body != nullptr)
    {
        m_body->SetGravityScale(scale);
        // Changing the scale does not wake a body in Box2D; one asleep without gravity would stay
        // hanging.
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass)
{
    // Written as a negation so that NaN is refused as well.
    if (!(mass > 0.0f))
    {
        throw std::invalid_argument("Rigidbody2D mass must be above 0, got " + std::to_string(mass));
    }
    m_mass = mass;
    UpdateMass();
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    m_linearDrag = drag;
    if (m_body != nullptr)
    {
        m_body->SetLinearDamping(drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    m_angularDrag = drag;
    if (m_body != nullptr)
    {
        m_body->SetAngularDamping(drag);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    m_freezeRotation = freeze;
    if (m_body != nullptr)
    {
        m_body->SetFixedRotation(freeze);
        UpdateMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    m_simulated = simulated;
    if (m_body != nullptr)
    {
        // Goes through ShouldSimulate so that turning simulation on does not bring back the body
        // of a disabled component.
        m_body->SetEnabled(ShouldSimulate());
        m_body->SetAwake(true);
    }
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const
{
    return std::any_of(m_attached.begin(), m_attached.end(),
                       [&](const Collider2D* c) { return c->IsTouching(other); });
}

void Rigidbody2D::PushIfMoved(float fixedDeltaTime)
{
    if (m_body == nullptr)
    {
        return;
    }
    const Transform& t = GetGameObject().GetTransform();
    // Handled before the move target, so that a requested move starts from where code has just put
    // the object.
    if (t.GetVersion() != m_seenVersion)
    {
        BodyFrame frame = BodyFrame::Of(t);
        m_body->SetTransform(b2Vec2(frame.position.x, frame.position.y), frame.angle);
        m_body->SetAwake(true);
        m_pulledPosition = frame.position;
        m_pulledAngle = frame.angle;
        m_seenVersion = t.GetVersion();
    }
    if (m_moveTarget && fixedDeltaTime > 0.0f)
    {
        b2Vec2 from = m_body->GetPosition();
        b2Vec2 to(m_moveTarget->x, m_moveTarget->y);
        // The move borrows the body's velocity; Pull gives this one back. Pull must run before
        // another move is pushed, or the borrowed velocity would be saved as the body's own.
        m_velocityBeforeMove = GetVelocity();
        // Going from x = 1 to x = 1.5 in a step of 0.02 s needs a velocity of 0.5 / 0.02 = 25.
        m_body->SetLinearVelocity((1.0f / fixedDeltaTime) * (to - from));
        m_body->SetAwake(true);
    }
    // Cleared even when the step length is 0, so a target never carries over to a later step.
    m_moveTarget.reset();
}

void Rigidbody2D::Pull()
{
    if (m_body == nullptr)
    {
        return;
    }
    // Done before the early return below, since the velocity must be restored even if the body did
    // not move.
    if (m_velocityBeforeMove)
    {
        SetVelocity(*m_velocityBeforeMove);
        m_velocityBeforeMove.reset();
    }
    b2Vec2 p = m_body->GetPosition();
    float angle = m_body->GetAngle();
    // An exact comparison is enough: a resting body keeps the very same numbers, and its transform
    // is then left untouched.
    if (p.x == m_pulledPosition.x && p.y == m_pulledPosition.y && angle == m_pulledAngle)
    {
        return;
    }
    Transform& t = GetGameObject().GetTransform();
    if (t.GetParent() == nullptr)
    {
        // A root's world position is its local one: no need to go through the parent chain.
        t.SetLocalPosition({p.x, p.y, t.GetLocalPosition().z});
    }
    else
    {
        t.SetPosition({p.x, p.y, t.GetPosition().z});
    }
    // Only the change since the last pull is applied, so a body that turned from 0 to π/2 radians
    // adds 90 degrees. Skipping a zero turn spares the rotation needless rounding.
    if (angle != m_pulledAngle)
    {
        // Turning about world z on top of the current rotation keeps a mirrored object mirrored.
        Quaternion turn = Quaternion::AngleAxis((angle - m_pulledAngle) * kRadToDeg, {0.0f, 0.0f, 1.0f});
        t.SetRotation(turn * t.GetRotation());
    }
    m_pulledPosition = {p.x, p.y};
    m_pulledAngle = angle;
    // Read after the writes above, otherwise NeedsPush would report this write-back as a move made
    // by code.
    m_seenVersion = t.GetVersion();
    for (Collider2D* c : m_attached)
    {
        c->MarkTransformSeen();
    }
}

} // namespace engine
