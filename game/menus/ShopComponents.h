#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the upgrades, settings, interface-sound and music components.
void RegisterShopComponents(engine::ComponentRegistry& registry);

} // namespace game
