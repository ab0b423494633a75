#pragma once

namespace engine
{
class ComponentRegistry;
class StateHookRegistry;
} // namespace engine

namespace game
{

/// Registers the hero's components and animation state hooks.
void RegisterPlayerComponents(engine::ComponentRegistry& registry, engine::StateHookRegistry& hooks);

} // namespace game
