/*
 * Carries one run of the game from parsed options to exit status. The script, the save location
 * and the scene are checked first; then the trace file is opened, the window tried, the app built
 * and its scene loaded. The frame loop goes on until the limit or a quit request, and the report
 * and pictures are taken from the app afterwards, so it has to stay alive until they are done.
 * Refusals go to err as one prefixed line, with a status that separates bad input from a failed
 * run.
 */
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

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

namespace app
{

// An environment variable that is set but empty counts as unset, and the path fixed at build time
// is used. The variable is read again on each call.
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

// One variable with a value is enough, either X11's or Wayland's. This shows only that a display
// is announced; opening the window can still fail, and RunGame handles that separately.
bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// Without a display there is nothing to draw into; a fixed count keeps such a run from going forever.
constexpr long kDefaultHeadlessFrames = 600;

} // namespace

int RunGame(const Options& options, std::ostream& out, std::ostream& err)
{
    // Hands the status back, so that a failure can be printed and returned in one statement.
    auto refuse = [&err](const std::string& message, int status)
    {
        err << kErrorPrefix << message << "\n";
        return status;
    };
    // Everything is checked before anything is opened for writing: a refused run leaves every file as it was.
    std::optional<Script> script;
    if (options.script)
    {
        std::string error;
        script = Script::Load(*options.script, error);
        if (!script)
        {
            return refuse(error, kExitBadInput);
        }
    }
    const std::filesystem::path prefsFile =
        options.prefs ? *options.prefs : engine::PrefsStore::DefaultPath();
    // The default path is tested like one given with --prefs, before the app is built around it.
    if (const std::string problem = engine::PrefsStore::CheckLocation(prefsFile); !problem.empty())
    {
        return refuse("--prefs: " + problem, kExitBadInput);
    }
    // Has no effect when a scene file is given: both the range test and the loading below look at
    // sceneFile first.
    int scene = options.scene.value_or(kStartScene);
    try
    {
        const engine::ProjectSettings settings =
            engine::ProjectSettings::Load(AssetsRoot() / "settings" / "project.json");
        if (options.sceneFile)
        {
            std::error_code ec;
            // With the error_code, a path that is missing or cannot be looked up gives false
            // instead of an exception, and is refused with the same message.
            if (!std::filesystem::is_regular_file(*options.sceneFile, ec))
            {
                return refuse("--scene " + options.sceneFile->string() + ": no such scene file",
                              kExitBadInput);
            }
        }
        else if (scene < 0 || scene >= int(settings.scenes.size()))
        {
            // With 5 scenes the valid indexes are 0 to 4, so "--scene 5" is refused with "(0..4)".
            return refuse("--scene " + std::to_string(scene) + " is not in the build order (0.." +
                              std::to_string(settings.scenes.size() - 1) + ")",
                          kExitBadInput);
        }
    }
    catch (const engine::DataError& e)
    {
        return refuse(e.what(), kExitBadInput);
    }
    std::ofstream trace;
    if (options.trace)
    {
        // Opened before the window and the app, so that a path that cannot be written is refused
        // before any frame is run.
        trace.open(*options.trace, std::ios::trunc);
        if (!trace)
        {
            return refuse("--trace: cannot write " + options.trace->string() + ": " + std::strerror(errno),
                          kExitFailure);
        }
    }
    engine::AppConfig config;
    // Headless is assumed until a window exists. The flag is cleared only after the window's
    // constructor has returned, so a throw there leaves it set.
    config.headless = true;
    if (options.seed)
    {
        config.seed = *options.seed;
    }
    std::unique_ptr<engine::App> app;
    try
    {
        // The window comes before the app, which is told whether it draws: a display that refuses the
        // window still leaves a headless run of the same frame.
        std::unique_ptr<engine::SdlWindowBackend> window;
        if (!options.headless)
        {
            if (!HasDisplay())
            {
                err << kErrorPrefix << "no display found: running headless\n";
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
                    // A window that cannot be opened does not end the run; it continues without
                    // one and so falls under the headless frame limit.
                    err << kErrorPrefix << e.what() << ": running headless\n";
                }
            }
        }
        app = std::make_unique<engine::App>(config);
        if (window)
        {
            // Offered before anything loads, so the first scene's sheets decode while it is built.
            app->Provide<engine::ImagePrefetch>(&window->GetImageDecoder());
            // The same decoder is offered under a second type, so it can be looked up by either
            // one.
            app->Provide<engine::SdlImageDecoder>(&window->GetImageDecoder());
        }
        engine::EngineOptions engineOptions;
        engineOptions.assetsRoot = AssetsRoot();
        engineOptions.prefsFile = prefsFile;
        engineOptions.adMode = engine::ParseAdMode(options.ads).value_or(engine::AdMode::Ready);
        engine::InstallEngine(*app, engineOptions);
        game::RegisterGameComponents(*app);
        // The snapshot is taken after the engine is installed, which provides the system, and
        // before a scene is loaded, so that whatever the scene saves while starting shows up as a
        // change.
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
        // The app takes over the window here. The pointer kept is only for reading frame times; it
        // is null in a headless run and must not be used after the app is released.
        engine::SdlWindowBackend* shown = window ? &app->AddSystem(std::move(window)) : nullptr;

        // An overview wants the level as it is built, after one frame has started everything.
        const long defaultLimit = options.overview ? 1 : (config.headless ? kDefaultHeadlessFrames : -1);
        // A negative limit means none. The default is 1 frame for an overview, 600 when headless
        // and no limit with a window; --frames overrides all three, and "--frames 0" skips the
        // loop altogether.
        long limit = options.frames.value_or(defaultLimit);
        long frames = 0;
        engine::InputSystem* input = app->Get<engine::InputSystem>();
        while ((limit < 0 || frames < limit) && !app->IsQuitRequested())
        {
            if (script)
            {
                // Applied before the frame and with its zero-based index, so the input for frame 0
                // is in place when the first frame runs.
                script->Apply(frames, *input);
            }
            // A window's frames take the time they really took; the app clamps a stall.
            const float dt = options.dt ? *options.dt
                                        : (shown != nullptr ? float(shown->GetFrameSeconds()) : 1.0f / 60.0f);
            // The step is the --dt value if there is one, else the window's measured time, else
            // 1/60 of a second. By that last rule the 600 default headless frames stand for 10
            // seconds.
            app->Frame(dt);
            ++frames;
            if (trace.is_open())
            {
                // A full disk shows here, not at the end: no point playing on into a file that is lost.
                trace << BuildTraceLine(*app, frames - 1).dump() << "\n";
                if (!trace.flush())
                {
                    // A stream can fail without setting errno, so EIO stands in when it is zero;
                    // otherwise the message could read as success.
                    return refuse("--trace: cannot write " + options.trace->string() + ": " +
                                      std::strerror(errno ? errno : EIO),
                                  kExitFailure);
                }
            }
        }
        if (trace.is_open())
        {
            // Closing can itself fail, so the stream is tested once more afterwards.
            trace.close();
            if (!trace)
            {
                return refuse("--trace: cannot write " + options.trace->string() + ": " +
                                  std::strerror(errno ? errno : EIO),
                              kExitFailure);
            }
        }
        if (options.report)
        {
            out << BuildReport(*app, frames, prefsAtStart).dump() << "\n";
            // Flushing forces the text out now, so that a failed write can still change the exit
            // status.
            if (!out.flush())
            {
                return refuse("--report: cannot write the report", kExitFailure);
            }
        }
        if (options.screenshot)
        {
            std::string error;
            if (!engine::SaveScreenshot(*app, *options.screenshot, error))
            {
                return refuse(error, kExitFailure);
            }
        }
        // Comes after the report and the screenshot, so a failure here does not cost the run those
        // two.
        if (options.overview)
        {
            std::string error;
            if (!engine::SaveOverview(*app, *options.overview, error))
            {
                return refuse(error, kExitFailure);
            }
        }
        // Releases the app, together with the window it owns, before success is returned. On the
        // failing paths the unique_ptr does this when the function ends.
        app.reset();
        return kExitOk;
    }
    catch (const engine::DataError& e)
    {
        // Bad data found while building or playing gets the bad-input status, and the handler
        // below gives other exceptions the failure status. This one must stay first to keep the
        // two apart.
        return refuse(e.what(), kExitBadInput);
    }
    catch (const std::exception& e)
    {
        return refuse(e.what(), kExitFailure);
    }
}

} // namespace app
