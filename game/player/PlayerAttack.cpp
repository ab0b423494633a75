/*
 * Turns a sword press into damage over three hooks that share the attack flag. Update raises the
 * flag, LateUpdate strikes if the cool-down allows it, and FixedUpdate drops it. The flag can
 * therefore outlive a frame in which no fixed step runs, and canAttack is what keeps it from
 * striking again meanwhile.
 */
#include "game/player/PlayerAttack.h"
#include "game/player/HeroControls.h"

#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/player/ITakeDamage.h"
#include "game/state/SoundEffects.h"

namespace game
{

bool PlayerAttack::ReferencesSet()
{
    return attackPos || engine::RequiredReferencesSet(*this);
}

void PlayerAttack::Start()
{
    animator = GetComponent<engine::Animator>();
}

void PlayerAttack::Update()
{
    HandleInput();
}

void PlayerAttack::FixedUpdate()
{
    attack = false;
}

void PlayerAttack::LateUpdate()
{
    // HandleAttack dereferences attackPos unchecked, so it must not run while that reference is
    // unset.
    if (!ReferencesSet())
    {
        return;
    }
    HandleAttack();
}

void PlayerAttack::HandleInput()
{
    if (HeroControlsLive() && m_fire1.Down())
    {
        attack = true;
    }
}

void PlayerAttack::HandleAttack()
{
    if (canAttack && attack)
    {
        PlaySoundEffect(SwordSwingSFX, GetTransform().GetPosition(), 1.0f);
        engine::Vector2 centre = attackPos->GetTransform().GetPosition().XY();
        for (engine::Collider2D* hit :
             engine::Physics2D::OverlapCircleAll(centre, attackRange, whatIsEnemies))
        {
            // Colliders on the chosen layers whose object has no ITakeDamage component are passed
            // over.
            if (auto* target = hit->GetGameObject().GetComponent<ITakeDamage>())
            {
                target->TakeDamage(1, "Sword");
            }
        }
        StartRoutine(Timer());
    }
    // Only clears the parameter; within the hero's code shown here it is raised by PlayerMovTarvix
    // and StartAirActions.
    if (!attack && animator)
    {
        m_attackParam.SetBool(*animator, false);
    }
}

void PlayerAttack::ResetAll()
{
    attack = false;
}

engine::Routine PlayerAttack::Timer()
{
    canAttack = false;
    co_await engine::WaitSeconds(AttackTime);
    canAttack = true;
}

} // namespace game
