#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the spell caster, the projectile, the charge keeper and the spell-button switch.
void RegisterSpellComponents(engine::ComponentRegistry& registry);

} // namespace game
