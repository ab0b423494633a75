/*
 * Runs two paths that meet through the animation: a routine started in Awake toggles the
 * animator's "Spit" flag, and the animation's event calls SpitEvent to launch the projectile.
 * Start gives the audio source the clip that SpitEvent later plays.
 */
#include "game/enemies/SpittingMonster.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ProjectSettings.h"
#include "game/state/SaveKeys.h"

namespace game
{

void SpittingMonster::Awake()
{
    StartRoutine(timer());
}

void SpittingMonster::Start()
{
    if (!m_missing.Check(*this, bool(audioSource), "audioSource"))
    {
        audioSource->SetClip(SpitSound);
    }
}

engine::Routine SpittingMonster::timer()
{
    co_await engine::WaitSeconds(1.2);
    for (bool spit = true;; spit = !spit)
    {
        // Looked up on every beat, so that no pointer is kept across a wait; once the animator is
        // missing, the rhythm ends for good.
        auto* animator = GetComponent<engine::Animator>();
        if (m_missing.Check(*this, animator != nullptr, "animator"))
        {
            co_return;
        }
        animator->SetBool("Spit", spit);
        // Counting the opening wait, the flag turns true at 1.2 s, false at 2.6 s and true again
        // at 3.8 s.
        co_await engine::WaitSeconds(spit ? 1.4 : 1.2);
    }
}

void SpittingMonster::SpitEvent()
{
    const engine::GameObject* mouth = SpittingPoint.Get();
    if (m_missing.Check(*this, mouth != nullptr, "SpittingPoint") ||
        m_missing.Check(*this, Spit != nullptr, "Spit"))
    {
        return;
    }
    const engine::Transform& at = mouth->GetTransform();
    engine::GameObject& spit = engine::Instantiate(*Spit, at.GetPosition(), at.GetRotation());
    if (const int layer = engine::LayerMask::NameToLayer("Poision"); layer >= 0)
    {
        spit.SetLayer(layer);
    }
    if (SaveKeys::SoundEffectsOn() && !m_missing.Check(*this, bool(audioSource), "audioSource") &&
        !m_missing.Check(*this, SpitSound != nullptr, "SpitSound"))
    {
        audioSource->Play();
    }
}

} // namespace game
