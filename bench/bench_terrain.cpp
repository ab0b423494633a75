// The terrain gallery beside level 1: one headless frame (platforms, spring, props and the parallax
// backdrop all updating) and one frame drawn with the full four-layer backdrop by the software renderer.
#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "game/Game.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kGallery = -1;
constexpr float kFrame = 1.0f / 60.0f;

// A loaded scene with the hero running right for half a second, so the frame has movement, contacts and
// a camera that the backdrop follows.
std::unique_ptr<engine::App> Running(int scene)
{
    engine::AppConfig config;
    config.echoLog = false;
    auto app = std::make_unique<engine::App>(config);
    engine::InstallEngine(*app, {app::AssetsRoot(), std::nullopt});
    game::RegisterGameComponents(*app);
    if (scene == kGallery)
    {
        app->LoadSceneFileNow(app::AssetsRoot() / "scenes" / "TerrainGallery.json");
    }
    else
    {
        app->LoadSceneNow(scene);
    }
    app->Get<engine::InputSystem>()->SetAxis("Horizontal", 1.0f, engine::InputSource::Script);
    for (int i = 0; i < 30; ++i)
    {
        app->Frame(kFrame);
    }
    return app;
}

void HeadlessFrame(benchmark::State& state, int scene)
{
    auto app = Running(scene);
    for (auto _ : state)
    {
        app->Frame(kFrame);
    }
}
BENCHMARK_CAPTURE(HeadlessFrame, level1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, gallery, kGallery)->Unit(benchmark::kMicrosecond);

// One frame drawn into a 640 x 360 picture by SDL's software renderer, the slowest path there is.
void DrawnFrame(benchmark::State& state, int scene)
{
    auto app = Running(scene);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::SdlDrawer drawer(renderer);
        drawer.Draw(*app, {0, 0, 640, 360, 1}); // loads the textures
        for (auto _ : state)
        {
            drawer.Draw(*app, {0, 0, 640, 360, 1});
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK_CAPTURE(DrawnFrame, level1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnFrame, gallery, kGallery)->Unit(benchmark::kMicrosecond);

} // namespace
