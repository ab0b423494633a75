/*
 * Splits the hero's motion between FixedUpdate, which finds the ground and its speed, and Move,
 * which steers, turns and jumps from those results. m_Grounded and m_groundSpeedX carry the
 * findings from one to the other, while m_Velocity keeps the smoothing rate between calls. Both
 * halves do nothing while a required reference or the body is missing.
 */
#include "game/player/CharacterController2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/RequiredReferences.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace game
{

using engine::Vector2;
using engine::Vector3;

bool CharacterController2D::ReferencesSet()
{
    return (m_GroundCheck && animator) || engine::RequiredReferencesSet(*this);
}

void CharacterController2D::Awake()
{
    m_Body2D = GetComponent<engine::Rigidbody2D>();
}

void CharacterController2D::FixedUpdate()
{
    if (!ReferencesSet() || !engine::RequireReference(*this, bool(m_Body2D), "Rigidbody2D"))
    {
        return;
    }
    // The old state is kept so that landing is reported only on a change from air to ground.
    bool wasGrounded = m_Grounded;
    m_Grounded = false;
    m_groundSpeedX = 0.0f;
    Vector3 point = m_GroundCheck->GetTransform().GetPosition();
    engine::Physics2D::OverlapCircleAll(point.XY(), k_GroundedRadius, m_WhatIsGround, m_groundHits);
    for (engine::Collider2D* collider : m_groundHits)
    {
        // The hero's own colliders may lie inside the circle and must not count as ground.
        if (&collider->GetGameObject() != &GetGameObject())
        {
            m_Grounded = true;
            const engine::Rigidbody2D* ground = collider->GetAttachedRigidbody();
            if (ground != nullptr && ground->GetBodyType() == engine::RigidbodyType2D::Kinematic)
            {
                m_groundSpeedX = ground->GetVelocity().x;
            }
            if (!wasGrounded)
            {
                // Raised once per ground collider found, not once per step.
                OnLandEvent.Invoke();
            }
        }
    }
}

Vector3 CharacterController2D::SmoothDamp(Vector3 current, Vector3 target, Vector3& rate, float smoothTime,
                                          float deltaTime)
{
    // The floor on the time keeps the division below finite when smoothing is set to 0.
    float s = std::max(0.0001f, smoothTime);
    float omega = 2.0f / s;
    float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial. With smoothTime 0.05 and a 0.02 step, omega is 40, x
    // is 0.8 and factor about 0.449; going from 0 to 10 at zero rate gives about 1.92.
    float factor = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (rate + change * omega) * deltaTime;
    rate = (rate - temp * omega) * factor;
    Vector3 result = target + (change + temp) * factor;
    // A positive product means the result has passed the target, so it is pinned there and the
    // rate zeroed to prevent oscillation.
    if ((target - current).Dot(result - target) > 0.0f)
    {
        result = target;
        rate = Vector3{};
    }
    return result;
}

void CharacterController2D::Move(float move, bool jump)
{
    if (!ReferencesSet() || !engine::RequireReference(*this, bool(m_Body2D), "Rigidbody2D"))
    {
        return;
    }
    engine::Rigidbody2D* body = m_Body2D.Get();
    if (m_Grounded || m_AirControl)
    {
        Vector2 v = body->GetVelocity();
        // The target keeps the current vertical speed, so only the horizontal part is steered.
        // With move 0 on a platform moving at 2, the target is 2.
        Vector3 target{move * 10.0f + m_groundSpeedX, v.y, 0.0f};
        Vector3 smoothed = SmoothDamp(Vector3{v.x, v.y, 0.0f}, target, m_Velocity, m_MovementSmoothing,
                                      engine::Time::FixedDeltaTime());
        body->SetVelocity({smoothed.x, smoothed.y});
        if (move > 0.0f && !m_FacingRight)
        {
            Flip();
        }
        else if (move < 0.0f && m_FacingRight)
        {
            Flip();
        }
    }
    // The budget refills only here. With maxJumps 2, a ground jump leaves the count at 1 and an
    // air jump at 2, after which jumps are refused until ground is found again.
    if (m_Grounded)
    {
        numOfJumps = 0;
    }
    if (!(jump && (m_Grounded || numOfJumps < maxJumps)))
    {
        return;
    }
    if (!m_Grounded)
    {
        animator->Play("Player_jump", -1, 0.0f);
    }
    m_Grounded = false;
    // Vertical speed is cleared first, so a jump made while falling gets the same lift as one from
    // rest.
    body->SetVelocity({body->GetVelocity().x, 0.0f});
    body->AddForce({0.0f, m_JumpForce}, engine::ForceMode2D::Force);
    ++numOfJumps;
}

void CharacterController2D::Flip()
{
    m_FacingRight = !m_FacingRight;
    // Turning the transform instead of mirroring the sprite carries child objects round too.
    GetTransform().Rotate({0.0f, 180.0f, 0.0f});
}

} // namespace game
