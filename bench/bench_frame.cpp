// One headless frame of the shipped first level, as a scripted or test run steps it, and of the fuller
// level made from it (ten times its coins and monsters), side by side; and the heap allocations of a
// steady frame.
#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "game/Game.h"
#include "tests/support/allocations/CountingNew.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace
{

constexpr int kLevel1 = 3;
constexpr float kFrame = 1.0f / 60.0f;

/// A headless game on level 1, or on the fuller level in level 1's place in the build order.
class Game
{
public:
    explicit Game(bool fuller, bool running = true)
    {
        engine::AppConfig config;
        config.echoLog = false;
        m_app = std::make_unique<engine::App>(config);
        engine::InstallEngine(*m_app, {app::AssetsRoot(), std::nullopt});
        game::RegisterGameComponents(*m_app);
        if (fuller)
        {
#ifdef EB_FULL_LEVEL
            std::vector<std::filesystem::path> files;
            for (const std::string& scene : m_app->Get<engine::ProjectSettings>()->scenes)
            {
                files.push_back(app::AssetsRoot() / scene);
            }
            files.at(kLevel1) = EB_FULL_LEVEL;
            m_app->SetSceneBuilder([files](engine::App& a, int index, engine::Scene&)
                                   { engine::SceneLoader::Build(a, files.at(size_t(index))); },
                                   int(files.size()));
#endif
        }
        m_app->LoadSceneNow(kLevel1);
        // The hero runs right, so the frame includes movement, animation and contacts, not an idle scene.
        if (running)
        {
            m_app->Get<engine::InputSystem>()->SetAxis("Horizontal", 1.0f, engine::InputSource::Script);
        }
        // The first second: everything has started and the storage frames reuse has grown.
        Frames(60);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_app->Frame(kFrame);
        }
    }

private:
    std::unique_ptr<engine::App> m_app;
};

void BM_Level1HeadlessFrame(benchmark::State& state)
{
    Game game(false);
    for (auto _ : state)
    {
        game.Frames(1);
    }
}
BENCHMARK(BM_Level1HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_FullLevelHeadlessFrame(benchmark::State& state)
{
#ifndef EB_FULL_LEVEL
    state.SkipWithError("the fuller level was not generated (python3 missing at configure time)");
    return;
#endif
    Game game(true);
    for (auto _ : state)
    {
        game.Frames(1);
    }
}
BENCHMARK(BM_FullLevelHeadlessFrame)->Unit(benchmark::kMicrosecond);

// Processor time of this thread in microseconds: unlike the wall clock, not stretched by other
// programs competing for the machine.
double ThreadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Both levels in one run, alternating in blocks (only one game can run at a time, so each block loads its
// level, outside the timing), so that drift in a loaded machine hits both.
void BM_FullLevelRatio(benchmark::State& state)
{
#ifndef EB_FULL_LEVEL
    state.SkipWithError("the fuller level was not generated (python3 missing at configure time)");
    return;
#endif
    constexpr int kBlock = 300;
    double level1 = 0.0;
    double fuller = 0.0;
    for (auto _ : state)
    {
        for (bool full : {false, true})
        {
            Game game(full);
            const double t0 = ThreadMicroseconds();
            game.Frames(kBlock);
            (full ? fuller : level1) += ThreadMicroseconds() - t0;
        }
    }
    const double frames = double(state.iterations()) * kBlock;
    state.counters["level1_us"] = level1 / frames;
    state.counters["full_us"] = fuller / frames;
    state.counters["ratio"] = fuller / level1;
}
BENCHMARK(BM_FullLevelRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Heap allocations per frame of level 1 after the first second, the hero standing (what a still level
// costs) and running right (collecting coins creates and destroys objects, so a few are expected).
void BM_Level1SteadyAllocations(benchmark::State& state)
{
    const bool running = state.range(0) != 0;
    Game game(false, running);
    long frames = 0;
    allocations::Reset();
    for (auto _ : state)
    {
        allocations::Start();
        game.Frames(1);
        allocations::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations::Count()) / double(frames);
}
BENCHMARK(BM_Level1SteadyAllocations)->ArgName("running")->Arg(0)->Arg(1)->Iterations(600);

} // namespace
