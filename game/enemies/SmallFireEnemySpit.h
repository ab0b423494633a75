#pragma once

#include "engine/core/Component.h"

namespace game
{

/// The small fire monster's fire: hurts a player who stays in its trigger region by 1 ("Spit") every
/// 1.2 seconds.
class SmallFireEnemySpit : public engine::Component
{
public:
    /// Cool-down after a hit, seconds; fixed, not offered to the designer.
    float damageTimeout = 1.2f;
    bool canTakeDamage = true;

    void OnTriggerStay2D(engine::Collider2D& other) override;
};

} // namespace game
