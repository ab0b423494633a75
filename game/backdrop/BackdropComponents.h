#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the parallax backdrops and the decorative movers.
void RegisterBackdropComponents(engine::ComponentRegistry& registry);

} // namespace game
