/*
 * Gates touch damage through a flag owned by the hurting component. Apply and ApplyTo differ only
 * in where the receiver comes from; both end in Hurt, which checks the flag and the tag, deals one
 * point and starts CoolDown.
 */
#include "game/hazards/ContactDamage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/player/ITakeDamage.h"

namespace game
{

bool ContactDamage::Apply(engine::Component& owner, engine::Collider2D& other, bool& canTakeDamage,
                          float damageTimeout, const std::string& source)
{
    return Hurt(owner, other, nullptr, true, canTakeDamage, damageTimeout, source);
}

bool ContactDamage::ApplyTo(engine::Component& owner, engine::Collider2D& other, ITakeDamage* receiver,
                            bool& canTakeDamage, float damageTimeout, const std::string& source)
{
    return Hurt(owner, other, receiver, false, canTakeDamage, damageTimeout, source);
}

bool ContactDamage::Hurt(engine::Component& owner, engine::Collider2D& other, ITakeDamage* receiver,
                         bool lookOnVictim, bool& canTakeDamage, float damageTimeout,
                         const std::string& source)
{
    if (!canTakeDamage)
    {
        return false;
    }
    engine::GameObject& victim = other.GetGameObject();
    if (!victim.CompareTag("Player"))
    {
        return false;
    }
    if (lookOnVictim)
    {
        receiver = victim.GetComponent<ITakeDamage>();
    }
    if (receiver != nullptr)
    {
        receiver->TakeDamage(1, source);
    }
    // The routine runs up to its first wait inside this call, so the flag is already false on
    // return. With a 2 second timeout, a hit at 5 s blocks further ones until about 7 s.
    owner.StartRoutine(CoolDown(canTakeDamage, damageTimeout));
    return true;
}

engine::Routine ContactDamage::CoolDown(bool& canTakeDamage, float damageTimeout)
{
    canTakeDamage = false;
    co_await engine::WaitSeconds(damageTimeout);
    canTakeDamage = true;
}

} // namespace game
