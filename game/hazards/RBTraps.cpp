#include "game/hazards/RBTraps.h"

#include "engine/physics/Collision2D.h"
#include "game/hazards/ContactDamage.h"

namespace game
{

void RBTraps::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // The tag that counts is the one on the touching collider's own object, not its body's.
    if (collision.collider != nullptr)
    {
        ContactDamage::Apply(*this, *collision.collider, canTakeDamage, damageTimeout, "PushTrap");
    }
}

} // namespace game
