/*
 * Runs one fire cycle per animation event: FireTrapActiveTrigger starts the timer routine, which
 * flips the two animator flags and plays the sound, while OnTriggerStay2D deals damage without
 * consulting that cycle. Start must have found the animator first, or the event starts nothing.
 */
#include "game/hazards/FireTrap.h"

#include "engine/core/GameObject.h"
#include "game/hazards/ContactDamage.h"
#include "game/state/SaveKeys.h"

namespace game
{

void FireTrap::Start()
{
    animator = GetComponent<engine::Animator>();
    if (!m_missing.Check(*this, bool(audioSource), "audioSource"))
    {
        audioSource->SetClip(FireTrapSFX);
    }
}

void FireTrap::OnTriggerStay2D(engine::Collider2D& other)
{
    ContactDamage::Apply(*this, other, canTakeDamage, damageTimeout, "FireTrap");
}

void FireTrap::FireTrapActiveTrigger()
{
    if (m_missing.Check(*this, bool(animator), "animator"))
    {
        return;
    }
    StartRoutine(timer());
}

engine::Routine FireTrap::timer()
{
    // The animator is looked up again after each wait: the trap may lose it while the fire burns.
    if (engine::Animator* anim = animator.Get())
    {
        anim->SetBool("FireON", false);
        anim->SetBool("FireACTIVE", true);
    }
    // The sound setting is tested first, so with effects off a missing source or clip logs no
    // warning here.
    if (SaveKeys::SoundEffectsOn() && !m_missing.Check(*this, bool(audioSource), "audioSource") &&
        !m_missing.Check(*this, FireTrapSFX != nullptr, "FireTrapSFX"))
    {
        audioSource->Play();
    }
    co_await engine::WaitSeconds(FireActiveAnimationTimer);
    if (engine::Animator* anim = animator.Get())
    {
        anim->SetBool("FireACTIVE", false);
    }
    co_await engine::WaitSeconds(SecondsToWaitBeforeStartingFireTrap);
    if (engine::Animator* anim = animator.Get())
    {
        // With the default times, an event at 0 s ends the burning at 1 s and re-arms the trap at
        // 2.5 s.
        anim->SetBool("FireON", true);
    }
}

} // namespace game
