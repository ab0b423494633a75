#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the breakable props, the level-exit checkpoint and the hint regions.
void RegisterPropComponents(engine::ComponentRegistry& registry);

} // namespace game
