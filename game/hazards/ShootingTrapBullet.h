#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/MissingReference.h"

#include <cstdint>

namespace game
{

/// The cannon's bullet: flies along its own right direction at `speed`, bursts on the first collider it
/// touches (hurting it by 1, "Spit", if it can take damage) with an impact effect, and is gone
/// `SecondsToWaitBeforeDestroyingBullet` seconds after its first frame if it touches nothing.
class ShootingTrapBullet : public engine::Component
{
public:
    /// Flight speed, world units per second.
    int32_t speed = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::PrefabRef BulletImpFX;
    /// The impact effect spawned by the hit.
    engine::Ref<engine::GameObject> BulletFXInstantiated;
    /// Lifetime, seconds.
    float SecondsToWaitBeforeDestroyingBullet = 3.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    MissingReference m_missing;
};

} // namespace game
