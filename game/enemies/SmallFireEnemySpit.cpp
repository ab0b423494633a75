/*
 * Passes each trigger-stay report to ContactDamage, whose gate turns lasting contact into spaced
 * hits.
 */
#include "game/enemies/SmallFireEnemySpit.h"

#include "game/hazards/ContactDamage.h"

namespace game
{

void SmallFireEnemySpit::OnTriggerStay2D(engine::Collider2D& other)
{
    ContactDamage::Apply(*this, other, canTakeDamage, damageTimeout, "Spit");
}

} // namespace game
