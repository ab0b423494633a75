#pragma once

namespace engine
{
class ComponentRegistry;
class StateHookRegistry;
} // namespace engine

namespace game
{

/// Registers the monsters' components and animation state hooks.
void RegisterEnemyComponents(engine::ComponentRegistry& registry, engine::StateHookRegistry& hooks);

} // namespace game
