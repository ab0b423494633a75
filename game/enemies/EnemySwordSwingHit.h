#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

class ITakeDamage;

/// A monster's weapon hitbox: while the player stays in its trigger region it loses 1 hit point
/// ("Sword"), then the hitbox rests for `damageTimeout` seconds. The point goes to the player's damage
/// receiver found at start, whichever of the player's colliders touched; without one, nothing is hurt.
/// The hitbox object is best given its own kinematic body, so its contacts are not also the monster's.
class EnemySwordSwingHit : public engine::Component
{
public:
    /// Cool-down after a hit, seconds.
    float damageTimeout = 2.0f;
    bool canTakeDamage = true;
    /// The component holding the damage contract on the object tagged "Player", found at start.
    engine::Ref<engine::Component> playerDamage;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    ITakeDamage* Receiver() const;
};

} // namespace game
