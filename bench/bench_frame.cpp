// One headless frame of the shipped first level, as a scripted or test run steps it.
#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_Level1HeadlessFrame(benchmark::State& state)
{
    engine::AppConfig config;
    config.echoLog = false;
    engine::App app(config);
    engine::InstallEngine(app, {app::AssetsRoot(), std::nullopt});
    game::RegisterGameComponents(app);
    app.LoadSceneNow(3);
    // The hero runs right, so the frame includes movement, animation and contacts, not an idle scene.
    app.Get<engine::InputSystem>()->SetAxis("Horizontal", 1.0f, engine::InputSource::Script);
    for (int i = 0; i < 30; ++i)
    {
        app.Frame(1.0f / 60.0f);
    }
    for (auto _ : state)
    {
        app.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Level1HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
