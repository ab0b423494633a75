#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/core/Ref.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyFollow.h"
#include "game/enemies/ExPatrol.h"

#include <array>

namespace game
{

/// A monster that senses the player: everything EnemyDamage does, plus stopping its walking and chasing
/// while one of its attack animations plays or while the player is inside the attack radius, where it
/// also raises the animation parameter "Attack" (cleared again on every fixed step).
class EnemyAI : public EnemyDamage
{
public:
    /// The object whose position is the monster's position for sensing.
    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::Animator> animator;
    /// The movement components on the monster's own object, taken at start; either may be absent.
    engine::Ref<EnemyFollow> enemyFollow;
    engine::Ref<ExPatrol> exPatrol;
    /// Attack radius, world units; the player is sensed only strictly inside it.
    float stoppingDistance = 0.0f;
    /// The object tagged "Player", found at start.
    engine::Ref<engine::GameObject> playerTransform;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// Switches the ExPatrol and EnemyFollow components that are present on or off.
    void EnemyPatrolDisable(bool val);

private:
    void PlayerDetectionChecker();
    void ResetAll();
    bool InAttackState(const engine::Animator& anim);

    engine::AnimatorParameter m_attack{"Attack"};
    // The attack states' indices in the controller they were looked up in (-1: it has no such state).
    const engine::AnimatorControllerData* m_statesOf = nullptr;
    std::array<int, 3> m_attackStates{-1, -1, -1};
};

} // namespace game
