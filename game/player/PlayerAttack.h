#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ProjectSettings.h"
#include "game/player/HeroControls.h"

#include <cstdint>

namespace game
{

/// The hero's sword: a press strikes in the same frame's late phase, with no wind-up, hurting every
/// damageable collider on the enemy layers inside a circle in front of the hero, then cools down.
class PlayerAttack : public engine::Component
{
public:
    float AttackTime = 0.0f;
    bool attack = false;
    bool canAttack = true;
    engine::Ref<engine::GameObject> attackPos;
    engine::LayerMask whatIsEnemies;
    float attackRange = 0.0f;
    int32_t damage = 0;
    engine::Ref<engine::Animator> animator;
    engine::AudioClipRef SwordSwingSFX;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    /// Drops a pending strike; bound to nothing in code.
    void ResetAll();

private:
    // The schema's required references, tested directly every hook; the registry is asked (and warns)
    // only once one is missing. Names the same fields as the schema.
    bool ReferencesSet();
    void HandleInput();
    void HandleAttack();
    engine::Routine Timer();

    // Read and cleared every frame: found once rather than by name on each call.
    engine::AnimatorParameter m_attackParam{"boolAttack"};
    HeroButton m_fire1{"Fire1"};
};

} // namespace game
