#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the traps and the hurting-region switch.
void RegisterHazardComponents(engine::ComponentRegistry& registry);

} // namespace game
