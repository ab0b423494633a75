#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>

namespace game
{

/// The spell projectile: launched along its own right-hand direction at `speed` world units per second
/// when it starts, then left to the physics; the first trigger contact hurts whatever it met (5, "Spell")
/// and ends it in an impact effect.
class BulletMovement : public engine::Component
{
public:
    /// World units per second.
    int32_t speed = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::PrefabRef impactEffect;
    engine::Ref<engine::GameObject> instanedEffect;
    /// A trail effect that nothing spawns.
    engine::PrefabRef SpellFxTrial;
    engine::Ref<engine::GameObject> SpellFxTrialInstantiated;
    engine::AudioClipRef ExplosionSound;
    engine::AudioClipRef LaunchSound;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
