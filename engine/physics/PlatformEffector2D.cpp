/*
 * Decides from which side a platform blocks a body, by comparing a contact normal with the
 * object's up direction turned by an offset. SolidDirection builds that direction, and IsSolidFrom
 * tests a normal against half of the surface arc on either side of it. The setters store a changed
 * value first and wake the touching bodies afterwards; setting the same value again wakes nobody.
 */
#include "engine/physics/PlatformEffector2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Keeps a contact exactly at the arc's edge (a body beside the platform) on the passable side despite
// rounding.
constexpr float kArcEdgeMargin = 1e-3f;
} // namespace

void PlatformEffector2D::Register(ComponentRegistry& registry)
{
    registry.Register<PlatformEffector2D>("PlatformEffector2D")
        .Field("rotationalOffset", &PlatformEffector2D::m_rotationalOffset)
        .Field("useOneWay", &PlatformEffector2D::m_useOneWay)
        .Field("surfaceArc", &PlatformEffector2D::m_surfaceArc);
}

void PlatformEffector2D::SetRotationalOffset(float degrees)
{
    if (degrees != m_rotationalOffset)
    {
        m_rotationalOffset = degrees;
        WakeTouchingBodies();
    }
}

void PlatformEffector2D::SetUseOneWay(bool oneWay)
{
    if (oneWay != m_useOneWay)
    {
        m_useOneWay = oneWay;
        WakeTouchingBodies();
    }
}

void PlatformEffector2D::SetSurfaceArc(float degrees)
{
    if (degrees != m_surfaceArc)
    {
        m_surfaceArc = degrees;
        WakeTouchingBodies();
    }
}

void PlatformEffector2D::WakeTouchingBodies() const
{
    for (const Collider2D* collider : GetGameObject().GetComponents<Collider2D>())
    {
        for (b2Fixture* fixture : collider->GetFixtures())
        {
            // The contact list belongs to the whole body, so bodies touching its other fixtures
            // are woken too.
            for (b2ContactEdge* e = fixture->GetBody()->GetContactList(); e != nullptr; e = e->next)
            {
                e->other->SetAwake(true);
            }
        }
    }
}

Vector2 PlatformEffector2D::SolidDirection() const
{
    Vector3 up3 = GetTransform().Up();
    Vector2 up{up3.x, up3.y};
    float length = up.Magnitude();
    // An up direction along z leaves no length in the plane; world up then avoids a division by
    // zero.
    up = length > 0.0f ? up / length : Vector2{0.0f, 1.0f};
    float a = m_rotationalOffset * kDegToRad;
    float c = std::cos(a);
    float s = std::sin(a);
    // Counter-clockwise rotation: up (0, 1) with an offset of 90 degrees gives (-1, 0).
    return {up.x * c - up.y * s, up.x * s + up.y * c};
}

bool PlatformEffector2D::IsSolidFrom(Vector2 normalFromPlatform) const
{
    float halfArc = std::clamp(m_surfaceArc, 0.0f, 360.0f) * 0.5f * kDegToRad;
    float length = normalFromPlatform.Magnitude();
    if (length <= 0.0f)
    {
        return false;
    }
    float cosine = SolidDirection().Dot(normalFromPlatform / length);
    // An arc of 180 gives cos(90°) = 0, so a side contact with cosine 0 stays below 0.001 and
    // passes.
    return cosine > std::cos(halfArc) + kArcEdgeMargin;
}

} // namespace engine
