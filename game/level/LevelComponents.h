#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the cages, the level's end triggers, the level-complete panel and the level label.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

} // namespace game
