#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the moving, bobbing, one-way and touch platforms, springs, platform rows, hidden tile
/// layers and the fall driver.
void RegisterTerrainComponents(engine::ComponentRegistry& registry);

} // namespace game
