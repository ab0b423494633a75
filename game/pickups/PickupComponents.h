#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the coins, the player's coin purse, the saved-balance label and the mana potions.
void RegisterPickupComponents(engine::ComponentRegistry& registry);

} // namespace game
