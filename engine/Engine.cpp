#include "engine/Engine.h"

#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsSystem.h"

#include <memory>

namespace engine
{

class EngineServices : public AppSystem
{
public:
    ProjectSettings settings;
    std::unique_ptr<Assets> assets;
    ComponentRegistry registry;
};

ComponentRegistry& InstallEngine(App& app, const EngineOptions& options)
{
    auto services = std::make_unique<EngineServices>();
    services->settings = ProjectSettings::Load(options.assetsRoot / "settings" / "project.json");
    services->assets = std::make_unique<Assets>(options.assetsRoot);
    EngineServices& s = app.AddSystem(std::move(services));
    app.Provide<ProjectSettings>(&s.settings);
    app.Provide<Assets>(s.assets.get());
    app.Provide<ComponentRegistry>(&s.registry);
    app.GetTime().fixedDeltaTime = s.settings.fixedDeltaTime;

    RegisterPrefabAssets(*s.assets);
    SceneLoader::Install(app);

    // Systems run each phase in this order: input first, the store's write last.
    InstallInput(app);
    InstallAnimation(app);
    InstallAudio(app);
    InstallPrefs(app, options.prefsFile);
    return s.registry;
}

} // namespace engine
