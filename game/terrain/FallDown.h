#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game
{

/// Drives the "Fall" parameter of its own animator from its own body's vertical speed. Once the body
/// has fallen faster than 0.1 units per second "Fall" is pulsed every fixed step, and reset in the same
/// step, so it reads false between steps; the frames log the fall speed.
class FallDown : public engine::Component
{
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody2D> rb;
    /// The vertical velocity read in the last frame (a speed, despite its name).
    float currentYPosition = 0.0f;
    /// Set once the body has fallen; never cleared.
    bool isFalling = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void ResetAll();
};

} // namespace game
