// One headless frame of the trap gallery: every trap cycling, every monster sensing and attacking, shots
// in flight. Compare with bench_frame's level 1 frame.
#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_TrapGalleryHeadlessFrame(benchmark::State& state)
{
    engine::AppConfig config;
    config.echoLog = false;
    engine::App app(config);
    engine::InstallEngine(app, {app::AssetsRoot(), std::nullopt});
    game::RegisterGameComponents(app);
    app.LoadSceneFileNow(app::AssetsRoot() / "scenes" / "TrapGallery.json");
    // Past the first spits and shots, so projectiles are flying and the rhythms have begun.
    for (int i = 0; i < 180; ++i)
    {
        app.Frame(1.0f / 60.0f);
    }
    for (auto _ : state)
    {
        app.Frame(1.0f / 60.0f);
    }
    state.counters["objects"] = double(app.GetActiveScene().ObjectCount());
}
BENCHMARK(BM_TrapGalleryHeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
