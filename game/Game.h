#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers every game component type with the scene loader.
void RegisterGameComponents(engine::ComponentRegistry& registry);

} // namespace game
