/*
 * Feeds the camera system with enabled cameras and works out where each one stands and how far its
 * view is shifted. UpdatePosition puts the object rigidly on its followed target, while
 * AdvanceFraming reads the resulting position and eases only the shift. A move made after
 * AdvanceFraming therefore counts as travel in the next call.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/App.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraSystem.h"

#include <algorithm>

namespace engine
{

namespace
{

// A reader for a framing distance or rate that must not be negative.
auto NonNegative(float VirtualCamera::*member, const char* name)
{
    // Captures `name` as a bare pointer, so it has to outlive the registered reader; the string
    // literals passed below do.
    return [member, name](VirtualCamera& c, const Json& v, LoadContext& ctx)
    {
        FieldCodec<float>::Read(v, c.*member, ctx, name);
        // The negated comparison also rejects NaN, which `< 0.0f` would let through.
        if (!(c.*member >= 0.0f))
        {
            ctx.Fail(name, "must be 0 or above");
        }
    };
}

} // namespace

void VirtualCamera::Register(ComponentRegistry& registry)
{
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::m_priority)
        .FieldWith("orthographicSize", "float",
                   [](VirtualCamera& c, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<float>::Read(v, c.m_orthographicSize, ctx, "orthographicSize");
                       if (!(c.m_orthographicSize > 0.0f))
                       {
                           ctx.Fail("orthographicSize", "must be above 0");
                       }
                   })
        .Field("follow", &VirtualCamera::m_follow)
        .Field("followOffset", &VirtualCamera::m_followOffset)
        .FieldWith("lookAhead", "float", NonNegative(&VirtualCamera::m_lookAhead, "lookAhead"))
        .FieldWith("lookAheadRate", "float",
                   [](VirtualCamera& c, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<float>::Read(v, c.m_lookAheadRate, ctx, "lookAheadRate");
                       if (!(c.m_lookAheadRate > 0.0f))
                       {
                           ctx.Fail("lookAheadRate", "must be above 0");
                       }
                   })
        .Field("lookAheadSpeed", &VirtualCamera::m_lookAheadSpeed)
        .FieldWith("deadZoneUp", "float", NonNegative(&VirtualCamera::m_deadZoneUp, "deadZoneUp"))
        .FieldWith("deadZoneDown", "float", NonNegative(&VirtualCamera::m_deadZoneDown, "deadZoneDown"))
        .FieldWith("recentreRate", "float", NonNegative(&VirtualCamera::m_recentreRate, "recentreRate"));
}

Vector2 VirtualCamera::AdvanceFraming(float deltaTime)
{
    const Vector3 at = GetTransform().GetPosition();
    // With no earlier position, the first call only records one and returns a zero shift.
    // Otherwise an object starting at x = 100 with a 0.016 s frame would read as moving at 6250
    // units per second and swing the lead.
    if (!m_framingStarted)
    {
        m_framingStarted = true;
        m_lastX = at.x;
        m_lastY = at.y;
        m_viewY = at.y;
        return GetFraming();
    }
    // Returns before m_lastX is touched, which avoids dividing by zero and leaves movement made
    // meanwhile to the next advancing call.
    if (!(deltaTime > 0.0f))
    {
        return GetFraming();
    }
    const float speed = (at.x - m_lastX) / deltaTime;
    m_lastX = at.x;
    m_lastY = at.y;
    // The clamp to 1 makes a long frame land on the target instead of overshooting: rate 3 over
    // 0.5 s gives 1.5, taken as 1.
    m_viewY += (at.y - m_viewY) * std::clamp(m_recentreRate * deltaTime, 0.0f, 1.0f);
    // Runs after the easing so the band always wins. With deadZoneUp 2 and no recentring, a jump
    // from 0 to 3 pulls the view height from 0 to 1, a shift of -2. Both zones must be
    // non-negative, or the clamp bounds could cross.
    m_viewY = std::clamp(m_viewY, at.y - m_deadZoneUp, at.y + m_deadZoneDown);
    if (speed > m_lookAheadSpeed)
    {
        m_leadTarget = m_lookAhead;
    }
    else if (speed < -m_lookAheadSpeed)
    {
        m_leadTarget = -m_lookAhead;
    }
    m_lead += (m_leadTarget - m_lead) * std::clamp(m_lookAheadRate * deltaTime, 0.0f, 1.0f);
    return GetFraming();
}

CameraNoise* VirtualCamera::GetNoise() const
{
    return GetComponent<CameraNoise>();
}

void VirtualCamera::UpdatePosition()
{
    if (GameObject* target = m_follow.Get())
    {
        GetTransform().SetPosition(target->GetTransform().GetPosition() + m_followOffset);
    }
}

void VirtualCamera::OnEnable()
{
    if (CameraSystem* s = App::Instance().Get<CameraSystem>())
    {
        // The stamp is taken before Add, so the system receives the camera with its new place in
        // the tie order.
        m_activationStamp = s->NextActivationStamp();
        s->Add(*this);
    }
}

void VirtualCamera::OnDisable()
{
    if (CameraSystem* s = App::Instance().Get<CameraSystem>())
    {
        s->Remove(*this);
    }
}

} // namespace engine
