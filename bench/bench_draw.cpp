// Cost of drawing one frame with SDL's software renderer: the renderer a virtual display falls back to
// and the one screenshots use, so the slowest path a player or a test run can take.
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/Tileset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/Game.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace
{

using namespace engine;

// A level's worth of picture: sky and two hill layers, a 60 × 4 ground layer, the hero flashing red, a
// dozen pickups and a HUD with hearts, a score text and a button.
class LevelScene
{
public:
    LevelScene()
    {
        AppConfig config;
        config.echoLog = false;
        app = std::make_unique<App>(config);
        InstallEngine(*app, {std::filesystem::path(EB_SOURCE_DIR) / "assets", std::nullopt});
        Assets& assets = *app->Get<Assets>();

        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetOrthographicSize(5.625f);
        for (const char* frame : {"sky", "hills_far", "hills_near"})
        {
            GameObject& go = GameObject::Create(frame);
            go.GetTransform().SetPosition({0, -5.625f, 0});
            auto& r = go.AddComponent<SpriteRenderer>();
            r.SetSprite(assets.Load<Sprite>(std::string("backdrop/") + frame));
            r.SetSortingLayer("Background");
        }
        auto tileset = std::make_shared<Tileset>();
        tileset->image = std::filesystem::path(EB_SOURCE_DIR) / "assets/tilesets/ground.png";
        tileset->tileWidth = tileset->tileHeight = 32;
        tileset->columns = 8;
        tileset->tileCount = 24;
        GameObject& ground = GameObject::Create("Ground");
        ground.GetTransform().SetPosition({-30, -2, 0});
        auto& tiles = ground.AddComponent<TilemapRenderer>();
        tiles.SetTileset(tileset);
        std::vector<uint32_t> ids(60 * 4, 10u);
        for (int x = 0; x < 60; ++x)
        {
            ids[size_t(x)] = 2u;
        }
        tiles.SetTiles(60, 4, ids);

        GameObject& hero = GameObject::Create("Hero");
        hero.GetTransform().SetPosition({-1, -2, 0});
        heroRenderer = &hero.AddComponent<SpriteRenderer>();
        heroRenderer->SetSprite(assets.Load<Sprite>("hero/idle_0"));
        heroRenderer->SetMaterial(Material::Find("RedFlash"));
        for (int i = 0; i < 12; ++i)
        {
            GameObject& coin = GameObject::Create("Coin");
            coin.GetTransform().SetPosition({float(i) - 6.0f, 1.0f, 0});
            coin.AddComponent<SpriteRenderer>().SetSprite(assets.Load<Sprite>("hud/coin"));
        }

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 3; ++i)
        {
            GameObject& heart = GameObject::Create("Heart", &canvas);
            auto& layout = heart.AddComponent<RectLayout>();
            layout.SetAnchorMin({0, 1});
            layout.SetAnchorMax({0, 1});
            layout.SetAnchoredPosition({20.0f + 20.0f * float(i), -20});
            layout.SetSizeDelta({16, 16});
            heart.AddComponent<Image>().SetSprite(assets.Load<Sprite>("hud/heart_full"));
        }
        GameObject& score = GameObject::Create("Score", &canvas);
        score.AddComponent<RectLayout>().SetSizeDelta({200, 30});
        score.AddComponent<Text>().SetText("Coins: 120");
        GameObject& pause = GameObject::Create("Pause", &canvas);
        pause.AddComponent<RectLayout>().SetAnchoredPosition({250, 140});
        pause.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.2f, 0.6f});
        pause.AddComponent<Button>();
        app->Frame(1.0f / 60.0f);
    }

    std::unique_ptr<App> app;
    SpriteRenderer* heroRenderer = nullptr;
};

// A software renderer drawing into an off-screen picture of the given size.
struct SoftwareTarget
{
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SoftwareTarget(int width, int height, uint32_t format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface))
    {
    }
    ~SoftwareTarget()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

// One frame drawn into a 640 × 360 picture (what --screenshot does each time).
void BM_DrawFrameLogical(benchmark::State& state)
{
    LevelScene scene;
    SoftwareTarget target(640, 360, SDL_PIXELFORMAT_RGBA32);
    {
        SdlDrawer drawer(target.renderer);
        drawer.Draw(*scene.app, {0, 0, 640, 360, 1}); // loads the textures
        for (auto _ : state)
        {
            drawer.Draw(*scene.app, {0, 0, 640, 360, 1});
        }
    }
}
BENCHMARK(BM_DrawFrameLogical)->Unit(benchmark::kMicrosecond);

// One frame drawn into a 1280 × 720 window surface: the world at the logical size, scaled up, and the
// interface at full size.
void BM_DrawFrameWindow(benchmark::State& state)
{
    LevelScene scene;
    SoftwareTarget target(1280, 720, SDL_PIXELFORMAT_RGB888);
    {
        SdlDrawer drawer(target.renderer, SDL_PIXELFORMAT_RGB888, target.surface);
        const Viewport viewport = drawer.FitOutput();
        drawer.Draw(*scene.app, viewport);
        for (auto _ : state)
        {
            drawer.Draw(*scene.app, viewport);
        }
    }
}
BENCHMARK(BM_DrawFrameWindow)->Unit(benchmark::kMicrosecond);

double ThreadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Both sizes in one run, alternating in blocks and timed in processor time, so that a loaded machine
// stretches neither more than the other: what a 1280 × 720 window costs over the logical picture.
void BM_DrawWindowOverLogical(benchmark::State& state)
{
    LevelScene scene;
    SoftwareTarget logical(640, 360, SDL_PIXELFORMAT_RGBA32);
    SoftwareTarget window(1280, 720, SDL_PIXELFORMAT_RGB888);
    {
        SdlDrawer small(logical.renderer);
        SdlDrawer large(window.renderer, SDL_PIXELFORMAT_RGB888, window.surface);
        const Viewport full = large.FitOutput();
        small.Draw(*scene.app, {0, 0, 640, 360, 1});
        large.Draw(*scene.app, full);
        constexpr int kBlock = 20;
        double smallTime = 0.0;
        double largeTime = 0.0;
        for (auto _ : state)
        {
            const double t0 = ThreadMicroseconds();
            for (int i = 0; i < kBlock; ++i)
            {
                small.Draw(*scene.app, {0, 0, 640, 360, 1});
            }
            const double t1 = ThreadMicroseconds();
            for (int i = 0; i < kBlock; ++i)
            {
                large.Draw(*scene.app, full);
            }
            smallTime += t1 - t0;
            largeTime += ThreadMicroseconds() - t1;
        }
        const double frames = double(state.iterations()) * kBlock;
        state.counters["logical_us"] = smallTime / frames;
        state.counters["window_us"] = largeTime / frames;
        state.counters["ratio"] = largeTime / smallTime;
    }
}
BENCHMARK(BM_DrawWindowOverLogical)->Unit(benchmark::kMillisecond);

// A frame that looks like the one on screen: only gathered and signed, not drawn.
void BM_UnchangedFrame(benchmark::State& state)
{
    LevelScene scene;
    SoftwareTarget target(1280, 720, SDL_PIXELFORMAT_RGB888);
    {
        SdlDrawer drawer(target.renderer, SDL_PIXELFORMAT_RGB888, target.surface);
        const Viewport viewport = drawer.FitOutput();
        drawer.Draw(*scene.app, viewport);
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(drawer.DrawIfChanged(*scene.app, viewport));
        }
    }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

// Level 1 with the hero standing, frame after frame, in a 1280 × 720 software window: what drawing costs
// a player who leaves the game idle. Frames whose picture did not change are only gathered and signed;
// the counters give the drawing time per frame, the share of frames redrawn and the time of a redraw.
void BM_Level1IdleWindow(benchmark::State& state)
{
    AppConfig config;
    config.echoLog = false;
    App app(config);
    InstallEngine(app, {std::filesystem::path(EB_SOURCE_DIR) / "assets", std::nullopt});
    game::RegisterGameComponents(app);
    app.LoadSceneNow(3);
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) // the opening settles: the crate lands, the camera comes to rest
    {
        app.Frame(kFrame);
    }
    SoftwareTarget window(1280, 720, SDL_PIXELFORMAT_RGB888);
    {
        SdlDrawer drawer(window.renderer, SDL_PIXELFORMAT_RGB888, window.surface);
        const Viewport full = drawer.FitOutput();
        drawer.Draw(app, full);
        double drawTime = 0.0;
        double redrawTime = 0.0;
        int64_t redraws = 0;
        for (auto _ : state)
        {
            app.Frame(kFrame);
            const double t0 = ThreadMicroseconds();
            const bool drawn = drawer.DrawIfChanged(app, full);
            const double spent = ThreadMicroseconds() - t0;
            drawTime += spent;
            if (drawn)
            {
                redrawTime += spent;
                ++redraws;
            }
        }
        const double frames = double(state.iterations());
        state.counters["draw_us_per_frame"] = drawTime / frames;
        state.counters["redrawn_share"] = double(redraws) / frames;
        state.counters["us_per_redraw"] = redraws > 0 ? redrawTime / double(redraws) : 0.0;
    }
}
BENCHMARK(BM_Level1IdleWindow)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
