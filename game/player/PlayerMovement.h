#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>

namespace game
{

/// A simpler stand-alone controller that drives a rigid body directly, without the motor. No scene of
/// the shipped game uses it; kept for prototypes.
class PlayerMovement : public engine::Component
{
public:
    float speed = 0.0f;
    float JumpSpeed = 0.0f;
    engine::Ref<engine::GameObject> m_GroundCheck;
    engine::Vector2 Jump;
    engine::Ref<engine::Rigidbody2D> rb;
    bool isGrounded = false;
    int32_t numOfJumps = 0;
    int32_t maxJumps = 2;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void DoJump();
};

} // namespace game
