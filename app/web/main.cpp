// The game in a web page: the same engine, data and frame as the desktop executable, with the
// browser's main loop, the page's canvas and the save folder kept in the browser's storage.
#include "app/Runner.h"
#include "app/web/PageState.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/backend/web/BrowserMainLoop.h"
#include "engine/backend/web/BrowserPage.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/ProjectSettings.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/Game.h"

#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

// clang-format off
// The scene the page asks for (?scene=N in its address), or -1.
EM_JS(int, eb_page_scene, (), {
    const value = new URLSearchParams(location.search).get("scene");
    const n = value === null ? NaN : parseInt(value, 10);
    return n >= 0 && String(n) === value ? n : -1;
});
// The pointers are byte addresses and HEAP32 is indexed in 4-byte steps, so address 1024 is
// element 256. The lower limit of 1 keeps a canvas that has no layout size from giving a
// zero-sized window.
EM_JS(void, eb_page_size, (int* width, int* height), {
    const canvas = Module.canvas;
    HEAP32[width >> 2] = Math.max(1, Math.round(canvas.clientWidth));
    HEAP32[height >> 2] = Math.max(1, Math.round(canvas.clientHeight));
});
EM_JS(void, eb_page_fail, (const char* text), {
    if (Module.onFailure) {
        // JavaScript receives the text as a bare address, so it has to be decoded into a string.
        // The hook is optional; without it the message is found only in the log.
        Module.onFailure(UTF8ToString(text));
    }
});
// clang-format on

namespace
{

void Fail(const std::string& what)
{
    engine::Log::Error(what);
    eb_page_fail(what.c_str());
}

// Builds the game in dependency order: settings, engine, components, first scene, then window and
// page, and last the frame loop. An exception on the way reaches main, which reports it.
int Start()
{
    const std::filesystem::path assets = "/assets";
    engine::ProjectSettings settings = engine::ProjectSettings::Load(assets / "settings" / "project.json");
    int scene = eb_page_scene();
    // The settings are loaded first because the upper limit is their scene count: with 5 scenes, 0
    // to 4 are accepted. No request (-1) and a number too high both give the start scene.
    if (scene < 0 || scene >= int(settings.scenes.size()))
    {
        scene = app::kStartScene;
    }

    engine::SdlWindowBackend::Options options;
    eb_page_size(&options.width, &options.height);
    // The browser paces frames itself; sleeping would block the page.
    options.pacing = false;
    options.controllersWithoutFocus = true;
    auto window = std::make_unique<engine::SdlWindowBackend>(options);

    engine::AppConfig config;
    config.headless = false;
    auto game = std::make_unique<engine::App>(config);
    engine::InstallEngine(*game, {assets, engine::BrowserPage::SaveFolder() / "prefs.json"});
    // Scene data refers to components by type name, so the game's own types must be registered
    // before the scene loads.
    game::RegisterGameComponents(*game);
    game->LoadSceneNow(scene);

    // The app takes over the window here and the local pointer is empty afterwards; later code
    // uses the returned reference.
    engine::SdlWindowBackend& shown = game->AddSystem(std::move(window));
    engine::BrowserPage& page = game->AddSystem(std::make_unique<engine::BrowserPage>());
    if (auto* prefs = game->Get<engine::PrefsSystem>())
    {
        prefs->SetOnSaved(&engine::BrowserPage::FlushSaves);
    }

    engine::App* running = game.release(); // lives as long as the page
    // Must come before the loop starts, so that the frames counted and the page's queries find a
    // game.
    app::web::SetRunningGame(running, &shown);
    engine::RunBrowserMainLoop(page,
                               [running](float seconds)
                               {
                                   // The callback handles its own exceptions, since main's try
                                   // covers only the time until Start returns. `running` is
                                   // captured by value for the same reason: it does not depend on
                                   // Start's locals.
                                   try
                                   {
                                       const double start = emscripten_get_now();
                                       running->Frame(seconds);
                                       // Not reached when Frame throws, so a failed frame never
                                       // enters the timing figures.
                                       app::web::CountFrame(start, emscripten_get_now());
                                   }
                                   catch (const std::exception& e)
                                   {
                                       Fail(std::string("the game stopped: ") + e.what());
                                       return false;
                                   }
                                   // True asks for another frame; a quit request ends the loop
                                   // just as a failure does.
                                   return !running->IsQuitRequested();
                               });
    return app::kExitOk;
}

} // namespace

int main()
{
    try
    {
        return Start();
    }
    catch (const std::exception& e)
    {
        Fail(std::string("the game cannot start: ") + e.what());
        return app::kExitFailure;
    }
}
