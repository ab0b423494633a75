#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// A fire jet: armed, burning and cooling in turn, driven by its animation ("FireON", "FireACTIVE" and the
/// event that calls FireTrapActiveTrigger), and hurting a player who stays in its trigger region by 1
/// ("FireTrap") per cool-down. Whether the region exists only while it burns is the prefab's business.
class FireTrap : public engine::Component
{
public:
    /// Cool-down after a hit, seconds.
    float damageTimeout = 0.9f;
    bool canTakeDamage = true;
    /// Length of the burning phase, seconds.
    float FireActiveAnimationTimer = 1.0f;
    /// Length of the cooling phase before the trap is armed again, seconds.
    float SecondsToWaitBeforeStartingFireTrap = 1.5f;
    /// The animation controller on the trap's own object, taken at start.
    engine::Ref<engine::Animator> animator;
    engine::AudioClipRef FireTrapSFX;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// Starts one fire cycle; bound to the event of the armed animation.
    void FireTrapActiveTrigger();

private:
    engine::Routine timer();
    MissingReference m_missing;
};

} // namespace game
