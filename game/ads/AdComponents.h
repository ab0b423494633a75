#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the ad controller, the interstitial trigger and the rewarded-video buttons.
void RegisterAdComponents(engine::ComponentRegistry& registry);

} // namespace game
