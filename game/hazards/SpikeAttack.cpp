/*
 * Forwards trigger-stay reports to ContactDamage::Apply, so lasting contact hurts once per
 * cool-down.
 */
#include "game/hazards/SpikeAttack.h"

#include "game/hazards/ContactDamage.h"

namespace game
{

void SpikeAttack::OnTriggerStay2D(engine::Collider2D& other)
{
    ContactDamage::Apply(*this, other, canTakeDamage, damageTimeout, "Spike");
}

} // namespace game
