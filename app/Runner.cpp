#include "app/Runner.h"

#include "app/Report.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/anim/AnimatorControllerData.h"
#include "engine/backend/sdl/SaveOverview.h"
#include "engine/backend/sdl/SaveScreenshot.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/App.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/tiled/TiledMaps.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/Game.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

namespace app
{

std::filesystem::path AssetsRoot()
{
    if (const char* env = std::getenv("EMBERBLADE_ASSETS"); env != nullptr && *env != '\0')
    {
        return env;
    }
    return std::filesystem::path(EB_SOURCE_DIR) / "assets";
}

namespace
{

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// Without a display there is nothing to draw into; a fixed count keeps such a run from going forever.
constexpr long kDefaultHeadlessFrames = 600;

// Where a run starts without --scene: the title screen.
constexpr int kFirstScene = 0;

} // namespace

int RunGame(const Options& options, std::ostream& out, std::ostream& err)
{
    // Bad input is refused before anything runs.
    std::optional<Script> script;
    if (options.script)
    {
        std::string error;
        script = Script::Load(*options.script, error);
        if (!script)
        {
            err << "error: " << error << "\n";
            return kExitBadInput;
        }
    }
    std::ofstream trace;
    if (options.trace)
    {
        trace.open(*options.trace, std::ios::trunc);
        if (!trace)
        {
            err << "error: --trace: cannot write " << options.trace->string() << "\n";
            return kExitBadInput;
        }
    }
    engine::AppConfig config;
    config.headless = true;
    if (options.seed)
    {
        config.seed = *options.seed;
    }
    std::unique_ptr<engine::App> app;
    try
    {
        // The build order is checked before the save file is opened: a refused run touches nothing.
        engine::ProjectSettings settings =
            engine::ProjectSettings::Load(AssetsRoot() / "settings" / "project.json");
        int scene = options.scene.value_or(kFirstScene);
        if (options.sceneFile)
        {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(*options.sceneFile, ec))
            {
                err << "--scene " << options.sceneFile->string() << ": no such scene file\n";
                return kExitBadInput;
            }
        }
        else if (scene < 0 || scene >= int(settings.scenes.size()))
        {
            err << "--scene " << scene << " is not in the build order (0.." << settings.scenes.size() - 1
                << ")\n";
            return kExitBadInput;
        }
        // The window comes before the app, which is told whether it draws: a display that refuses the
        // window still leaves a headless run of the same frame.
        std::unique_ptr<engine::SdlWindowBackend> window;
        if (!options.headless)
        {
            if (!HasDisplay())
            {
                std::cerr << "no display found: running headless\n";
            }
            else
            {
                try
                {
                    engine::SdlWindowBackend::Options windowOptions;
                    windowOptions.renderer =
                        engine::ParseRendererMode(options.renderer).value_or(engine::RendererMode::Auto);
                    window = std::make_unique<engine::SdlWindowBackend>(windowOptions);
                    config.headless = false;
                }
                catch (const std::runtime_error& e)
                {
                    std::cerr << e.what() << ": running headless\n";
                }
            }
        }
        app = std::make_unique<engine::App>(config);
        engine::EngineOptions engineOptions;
        engineOptions.assetsRoot = AssetsRoot();
        engineOptions.prefsFile = options.prefs ? *options.prefs : engine::PrefsStore::DefaultPath();
        engineOptions.adMode = engine::ParseAdMode(options.ads).value_or(engine::AdMode::Ready);
        engine::InstallEngine(*app, engineOptions);
        game::RegisterGameComponents(*app);
        engine::PrefsSystem* prefs = app->Get<engine::PrefsSystem>();
        const std::map<std::string, int32_t> prefsAtStart =
            prefs != nullptr ? prefs->Store().Snapshot() : std::map<std::string, int32_t>{};

        if (options.sceneFile)
        {
            app->LoadSceneFileNow(*options.sceneFile);
        }
        else
        {
            app->LoadSceneNow(scene);
        }
        engine::SdlWindowBackend* shown = window ? &app->AddSystem(std::move(window)) : nullptr;

        // An overview wants the level as it is built, after one frame has started everything.
        const long defaultLimit = options.overview ? 1 : (config.headless ? kDefaultHeadlessFrames : -1);
        long limit = options.frames.value_or(defaultLimit);
        long frames = 0;
        engine::InputSystem* input = app->Get<engine::InputSystem>();
        while ((limit < 0 || frames < limit) && !app->IsQuitRequested())
        {
            if (script)
            {
                script->Apply(frames, *input);
            }
            // A window's frames take the time they really took; the app clamps a stall.
            const float dt = options.dt ? *options.dt
                                        : (shown != nullptr ? float(shown->GetFrameSeconds()) : 1.0f / 60.0f);
            app->Frame(dt);
            ++frames;
            if (trace.is_open())
            {
                trace << BuildTraceLine(*app, frames - 1).dump() << "\n";
            }
        }
        if (options.report)
        {
            out << BuildReport(*app, frames, prefsAtStart).dump() << "\n";
        }
        if (options.screenshot)
        {
            std::string error;
            if (!engine::SaveScreenshot(*app, *options.screenshot, error))
            {
                err << "error: " << error << "\n";
                return kExitFailure;
            }
        }
        if (options.overview)
        {
            std::string error;
            if (!engine::SaveOverview(*app, *options.overview, error))
            {
                err << "error: " << error << "\n";
                return kExitFailure;
            }
        }
        app.reset();
        return kExitOk;
    }
    catch (const engine::DataError& e)
    {
        err << "error: " << e.what() << "\n";
        return kExitBadInput;
    }
    catch (const std::exception& e)
    {
        err << "error: " << e.what() << "\n";
        return kExitFailure;
    }
}

namespace
{

// Animator controllers are the JSON files with layers of states rather than objects.
bool IsControllerFile(const std::filesystem::path& file)
{
    try
    {
        engine::Json j = engine::ReadJsonFile(file);
        return j.is_object() && j.contains("layers") && !j.contains("objects") && !j.contains("components");
    }
    catch (const engine::DataError&)
    {
        return false;
    }
}

engine::SceneLoader::CheckResult CheckController(const std::filesystem::path& file)
{
    engine::SceneLoader::CheckResult r;
    try
    {
        engine::AnimatorControllerData data = engine::AnimatorControllerData::LoadFile(file);
        size_t states = 0;
        for (const auto& layer : data.layers)
        {
            states += layer.states.size();
        }
        r.summary = file.string() + ": controller, " + std::to_string(data.layers.size()) + " layers, " +
                    std::to_string(states) + " states";
    }
    catch (const std::exception& e)
    {
        r.errors.push_back(engine::DataError(file.string(), "", e.what()));
    }
    return r;
}

} // namespace

int CheckFiles(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err)
{
    engine::AppConfig config;
    config.echoLog = false;
    engine::App app(config);
    engine::InstallEngine(app, {AssetsRoot(), std::nullopt});
    game::RegisterGameComponents(app);
    bool ok = true;
    for (const auto& file : files)
    {
        engine::SceneLoader::CheckResult r = engine::IsTiledMapFile(file) ? engine::CheckTiledMap(app, file)
                                             : IsControllerFile(file)     ? CheckController(file)
                                                                      : engine::SceneLoader::Check(app, file);
        if (r.errors.empty())
        {
            out << r.summary << "\n";
            continue;
        }
        ok = false;
        for (const engine::DataError& e : r.errors)
        {
            err << "error: " << e.what() << "\n";
        }
    }
    return ok ? kExitOk : kExitBadInput;
}

} // namespace app
