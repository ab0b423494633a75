#pragma once

namespace engine
{
class ComponentRegistry;
}

namespace game
{

/// Registers the camera follow, slide and shake components.
void RegisterCameraComponents(engine::ComponentRegistry& registry);

} // namespace game
