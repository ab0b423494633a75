/*
 * Sets up an app with the engine's shared data, its systems and the links between them. The shared
 * data goes in first, because later installers look it up in the app: InstallAnimation, for one,
 * registers its loader and component only if it finds Assets and ComponentRegistry there. The
 * order of the installs is also the order in which systems run in a frame. Animation and drawing
 * are joined here by callbacks, so the animation system needs no knowledge of sprite renderers.
 */
#include "engine/Engine.h"

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/tiled/TiledMaps.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/DeviceOptionsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/BuiltinAdService.h"
#include "engine/services/SystemBrowser.h"
#include "engine/ui/UiSystem.h"

#include <set>

#include <memory>

namespace engine
{

// Handed to the app as a system so that the data lives as long as the app keeps it. The app is
// given plain pointers to these members, so they must not be moved or replaced after
// InstallEngine.
class EngineServices : public AppSystem
{
public:
    ProjectSettings settings;
    std::unique_ptr<Assets> assets;
    ComponentRegistry registry;
    AdSettings adSettings;
    std::unique_ptr<SystemBrowser> browser;
};

ComponentRegistry& InstallEngine(App& app, const EngineOptions& options)
{
    auto services = std::make_unique<EngineServices>();
    services->settings = ProjectSettings::Load(options.assetsRoot / "settings" / "project.json");
    services->assets = std::make_unique<Assets>(options.assetsRoot);
    // The local pointer is empty after the move; everything below goes through this reference.
    EngineServices& s = app.AddSystem(std::move(services));
    app.Provide<ProjectSettings>(&s.settings);
    app.Provide<Assets>(s.assets.get());
    app.Provide<ComponentRegistry>(&s.registry);
    // Set before the systems are installed, so an installer that reads the step already sees the
    // project's value.
    app.GetTime().fixedDeltaTime = s.settings.fixedDeltaTime;

    RegisterPrefabAssets(*s.assets);
    SceneLoader::Install(app);

    // Systems run each phase in this order: input first, the store's write last.
    InstallInput(app);
    InstallPhysics(app);
    // Kept because the frame callbacks are attached further down.
    AnimSystem& animation = InstallAnimation(app);
    InstallAudio(app);
    InstallRender(app);
    InstallUi(app);
    InstallTiledMaps(app);
    // After the interface: a tap on the video's close control is heard in the same frame.
    s.adSettings = AdSettings::Load(options.assetsRoot / "settings" / "ads.json");
    app.Provide<AdSettings>(&s.adSettings);
    auto& ads = app.AddSystem(std::make_unique<BuiltinAdService>(s.adSettings, options.adMode));
    app.Provide<AdService>(&ads);
    s.browser = std::make_unique<SystemBrowser>(SystemBrowser::Def{!app.IsHeadless(), "xdg-open"});
    app.Provide<SystemBrowser>(s.browser.get());
    // Animators name sprite frames; the drawing side turns the names into sprites once, when a controller
    // loads, so that showing a frame is a pointer copy. A missing frame is a data fault worth one error
    // when it is first shown, not one per frame.
    auto reported = std::make_shared<std::set<std::string>>();
    // The callbacks outlive this function, so they capture the pointer by value; the object itself
    // belongs to the services above.
    Assets* assets = s.assets.get();
    // Called for each clip when a controller is loaded. The sprites must stay in step with the
    // frame names, so a missing one leaves a null in its place: with frames a, b, c and no b, the
    // list is a, null, c, and index 2 still finds c.
    animation.SetFrameResolver(
        [assets](AnimClip& clip)
        {
            clip.sprites.clear();
            clip.sprites.reserve(clip.frames.size());
            for (const std::string& frame : clip.frames)
            {
                try
                {
                    clip.sprites.push_back(assets->Load<Sprite>(frame));
                }
                catch (const DataError&)
                {
                    clip.sprites.push_back(nullptr);
                }
            }
        });
    // The first callback finds the component that shows an animator's frames. The animation system
    // remembers the answer and asks again only when it has none or the component is gone.
    animation.SetFrameSink([](Animator& animator) -> Component*
                           { return animator.GetComponent<SpriteRenderer>(); },
                           [assets, reported](Component& shower, const AnimClip& clip, int frame)
                           {
                               // This cast relies on the first callback returning nothing but a
                               // SpriteRenderer or null.
                               auto& renderer = static_cast<SpriteRenderer&>(shower);
                               const auto f = static_cast<size_t>(frame);
                               // The sprite list is empty for a clip that was never resolved and
                               // null for a missing frame; both fall through to the lookup by
                               // name.
                               if (f < clip.sprites.size() && clip.sprites[f])
                               {
                                   renderer.SetSprite(clip.sprites[f]);
                                   return;
                               }
                               try
                               {
                                   renderer.SetSprite(assets->Load<Sprite>(clip.frames[f]));
                               }
                               catch (const DataError& e)
                               {
                                   // insert reports true only the first time a name is added, so a
                                   // bad frame in a looping clip is logged once. The renderer
                                   // keeps the sprite it had.
                                   if (reported->insert(clip.frames[f]).second)
                                   {
                                       Log::Error(std::string("animation frame: ") + e.what());
                                   }
                               }
                           });
    InstallPrefs(app, options.prefsFile);
    std::optional<std::filesystem::path> deviceFile;
    if (options.prefsFile)
    {
        // Device options are stored beside the save file, so without one they get no file either.
        deviceFile = DeviceOptionsStore::FileNextTo(*options.prefsFile);
    }
    auto& device = app.AddSystem(std::make_unique<DeviceOptionsStore>(deviceFile));
    app.Provide<DeviceOptions>(device.Live());
    // The registry belongs to the app's services, so the reference is good only while the app
    // keeps them.
    return s.registry;
}

} // namespace engine
