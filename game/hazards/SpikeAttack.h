#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A spike strip: hurts a player who stays in its trigger region by 1 ("Spike") every 2 seconds.
class SpikeAttack : public engine::Component
{
public:
    /// Cool-down after a hit, seconds; fixed, not offered to the designer.
    float damageTimeout = 2.0f;
    bool canTakeDamage = true;

    void OnTriggerStay2D(engine::Collider2D& other) override;
};

} // namespace game
