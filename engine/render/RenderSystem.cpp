/*
 * Wires rendering into an app in one pass: it checks what it depends on, adds the systems,
 * publishes the recorder, then registers the asset loaders and component types.
 */
#include "engine/render/RenderSystem.h"

#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/VirtualCamera.h"

#include <stdexcept>

namespace engine
{

void InstallRender(App& app)
{
    // A RenderSystem already present means the work was done, so a repeated call changes nothing.
    if (app.Get<RenderSystem>() != nullptr)
    {
        return;
    }
    Assets* assets = app.Get<Assets>();
    ComponentRegistry* registry = app.Get<ComponentRegistry>();
    // Tested before anything is added, so the throw leaves no half-installed render side behind.
    if (assets == nullptr || registry == nullptr)
    {
        throw std::logic_error("InstallRender needs the engine's assets and component registry");
    }
    RenderSystem& render = app.AddSystem(std::make_unique<RenderSystem>());
    render.GetRecorder().SetRecording(app.IsHeadless());
    // The pointer leads into the RenderSystem's own member. RenderRecorder::Active() looks the
    // recorder up by this type.
    app.Provide<RenderRecorder>(&render.GetRecorder());
    app.AddSystem(std::make_unique<CameraSystem>());

    SpriteSheet::RegisterAssets(*assets);
    Material::RegisterAssets(*assets);

    SpriteRenderer::Register(*registry);
    TilemapRenderer::Register(*registry);
    Camera::Register(*registry);
    VirtualCamera::Register(*registry);
    CameraNoise::Register(*registry);
}

} // namespace engine
