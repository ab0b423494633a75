#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/CharacterController2D.h"
#include "game/player/HeroControls.h"

namespace game
{

/// Turns the controls into motor requests and animation parameters: horizontal input every frame,
/// a latched jump handed to the motor at the next fixed step, and the attack animation with its
/// own cool-down.
class PlayerMovTarvix : public engine::Component
{
public:
    engine::Ref<CharacterController2D> controller;
    engine::Ref<engine::Animator> animator;
    float runSpeed = 40.0f;
    float horizontalMove = 0.0f;
    bool jump = false;
    bool attack = false;
    float AttackTime = 0.0f;
    bool canAttack = true;
    engine::AudioClipRef LandingSonund;

    void Update() override;
    void FixedUpdate() override;
    /// Listener of the motor's landing event, wired in the scene.
    void OnLanding();
    /// Clears a pending attack; bound to nothing in code.
    void ResetAttacks();

private:
    // The schema's required references, tested directly every hook; the registry is asked (and warns)
    // only once one is missing. Names the same fields as the schema.
    bool ReferencesSet();
    void HandleInput();
    void HandleAttacks();
    void HandleMovement();
    engine::Routine Timer();

    // Read and set every frame: found once rather than by name on each call.
    engine::AnimatorParameter m_speedParam{"Speed"};
    engine::AnimatorParameter m_jumpParam{"Jump"};
    engine::AnimatorParameter m_fallParam{"Fall"};
    engine::AnimatorParameter m_attackParam{"boolAttack"};
    HeroAxis m_horizontal{"Horizontal"};
    HeroButton m_fire1{"Fire1"};
    HeroButton m_jumpButton{"Jump"};
};

} // namespace game
