#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game
{

/// Launches the hero upward when an object tagged "SpringCheck" (a probe at the hero's feet) enters its
/// trigger. The fall is cancelled first, so the launch height never depends on how fast the hero came in.
class SpringJump : public engine::Component
{
public:
    /// The hero's body.
    engine::Ref<engine::Rigidbody2D> player;
    /// Launch strength: the impulse is `speed` times the fixed step length.
    float speed = 0.0f;
    /// The spring's own animator: "Jump" plays the bounce on its layer 1.
    engine::Ref<engine::Animator> animator;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void springcheck();
    /// Animation event at the end of the bounce: clears "Jump" so that the next launch bounces again.
    void BounceDone();
};

} // namespace game
