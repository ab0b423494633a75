/*
 * Looks up the player's damage receiver once at start and hands it to the shared contact-damage
 * rule on every trigger contact.
 */
#include "game/enemies/EnemySwordSwingHit.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/hazards/ContactDamage.h"
#include "game/player/ITakeDamage.h"

namespace game
{

void EnemySwordSwingHit::Start()
{
    const engine::GameObject* player = engine::App::Instance().FindWithTag("Player");
    if (player == nullptr)
    {
        return;
    }
    for (const auto& component : player->GetAllComponents())
    {
        // ITakeDamage is not itself a component type, so each component is cross-cast; the first
        // match is kept as a plain component reference.
        if (dynamic_cast<ITakeDamage*>(component.get()) != nullptr)
        {
            playerDamage = component.get();
            return;
        }
    }
}

void EnemySwordSwingHit::OnTriggerStay2D(engine::Collider2D& other)
{
    ContactDamage::ApplyTo(*this, other, Receiver(), canTakeDamage, damageTimeout, "Sword");
}

ITakeDamage* EnemySwordSwingHit::Receiver() const
{
    // Casting a null pointer gives null, so the result is null when Start found no receiver.
    return dynamic_cast<ITakeDamage*>(playerDamage.Get());
}

} // namespace game
