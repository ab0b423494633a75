#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the monsters' weapons, the rhythm-driven monsters and the swing sounds.
void RegisterSpecialEnemyComponents(engine::ComponentRegistry& registry);

} // namespace game
