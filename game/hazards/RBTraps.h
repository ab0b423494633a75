#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A solid trap body moved by the physics (a pushing block): hurts the player by 1 ("PushTrap") when a
/// collision with it begins, at most once per cool-down. Resting against it does not hurt again.
class RBTraps : public engine::Component
{
public:
    /// Cool-down after a hit, seconds.
    float damageTimeout = 2.0f;
    bool canTakeDamage = true;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

} // namespace game
