#pragma once

#include "engine/core/App.h"
#include "engine/render/RenderRecorder.h"

namespace engine
{

/// The drawing side of the engine as far as it is independent of any window: it owns the render
/// recorder. Drawing itself belongs to the backend.
class RenderSystem : public AppSystem
{
public:
    RenderRecorder& GetRecorder() { return m_recorder; }

private:
    RenderRecorder m_recorder;
};

/// Adds the render and camera systems to `app`, provides the RenderRecorder (recording only when the
/// app is headless), registers the sprite, sprite sheet and material loaders and the components
/// SpriteRenderer, TilemapRenderer, Camera, VirtualCamera and CameraNoise. Needs InstallEngine first
/// (throws std::logic_error otherwise).
void InstallRender(App& app);

} // namespace engine
