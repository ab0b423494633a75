#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>

namespace game
{

/// The physics half of the hero: ground test each fixed step, smoothed horizontal steering, facing,
/// and a jump budget (one from the ground, one in the air by default). Driven by the controller's Move.
class CharacterController2D : public engine::Component
{
public:
    /// An event carrying one bool.
    class BoolEvent : public engine::EventOf<bool>
    {
    };

    float m_JumpForce = 400.0f;
    float m_CrouchSpeed = 0.36f;
    float m_MovementSmoothing = 0.05f;
    bool m_AirControl = false;
    engine::LayerMask m_WhatIsGround;
    engine::Ref<engine::GameObject> m_GroundCheck;
    static constexpr float k_GroundedRadius = 0.2f;
    bool m_Grounded = false;
    engine::Ref<engine::Rigidbody2D> m_Body2D;
    bool m_FacingRight = true;
    engine::Vector3 m_Velocity;
    int32_t numOfJumps = 0;
    int32_t maxJumps = 2;
    engine::Ref<engine::Animator> animator;
    engine::Event OnLandEvent;
    BoolEvent OnCrouchEvent;
    bool m_wasCrouching = false;
    std::vector<engine::Collider2D*> m_groundHits; // reused by every step's ground check

    /// Called once per fixed step: `move` is the horizontal request times the step length, `jump`
    /// whether a jump was asked for since the previous step.
    void Move(float move, bool jump);

    void Awake() override;
    void FixedUpdate() override;

    /// Critically damped smoothing toward `target`, updating `rate`; the motor's steering formula.
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& rate,
                                      float smoothTime, float deltaTime);

private:
    // The schema's required references, tested directly every hook; the registry is asked (and warns)
    // only once one is missing. Names the same fields as the schema.
    bool ReferencesSet();
    void Flip();

    // The horizontal speed of the moving platform under the feet (0 on still ground): steering is
    // relative to it, so a hero with no input rides a platform instead of sliding off its frictionless
    // soles.
    float m_groundSpeedX = 0.0f;
};

} // namespace game
