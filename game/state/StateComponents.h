#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the saved-progress holders with the scene loader.
void RegisterStateComponents(engine::ComponentRegistry& registry);

} // namespace game
