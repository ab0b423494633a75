// What one more object costs a headless frame: a scene of nothing but N spinning gold coins (animator,
// sprite, trigger collider, coin hooks), so the per-coin figure is the slope between two sizes.
#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/data/SceneLoader.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;

double ThreadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

class CoinField
{
public:
    explicit CoinField(int coins)
    {
        m_scene = std::filesystem::temp_directory_path() /
                  ("eb-bench-coins-" + std::to_string(::getpid()) + "-" + std::to_string(coins) + ".json");
        std::ofstream out(m_scene);
        out << R"({"objects": [)";
        for (int i = 0; i < coins; ++i)
        {
            // A row of coins a little apart, so none touches another.
            out << (i ? "," : "") << R"({"prefab": "GoldCoin", "name": "Coin)" << i << R"(", "position": [)"
                << (i % 100) * 0.8 << ", " << (i / 100) * 0.8 << "]}";
        }
        out << "]}";
        out.close();
        engine::AppConfig config;
        config.echoLog = false;
        m_app = std::make_unique<engine::App>(config);
        engine::InstallEngine(*m_app, {app::AssetsRoot(), std::nullopt});
        game::RegisterGameComponents(*m_app);
        engine::SceneLoader::Build(*m_app, m_scene);
        Frames(60);
    }
    ~CoinField() { std::filesystem::remove(m_scene); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_app->Frame(kFrame);
        }
    }

private:
    std::filesystem::path m_scene;
    std::unique_ptr<engine::App> m_app;
};

// Frame time with no coins and with 250 (the fuller level's count), alternating in blocks; the counter
// per_coin_ns is what each coin adds to a frame.
void BM_FramePerCoin(benchmark::State& state)
{
    constexpr int kCoins = 250;
    constexpr int kBlock = 600;
    double empty = 0.0;
    double full = 0.0;
    for (auto _ : state)
    {
        for (int coins : {0, kCoins})
        {
            CoinField field(coins);
            const double t0 = ThreadMicroseconds();
            field.Frames(kBlock);
            (coins ? full : empty) += ThreadMicroseconds() - t0;
        }
    }
    const double frames = double(state.iterations()) * kBlock;
    state.counters["empty_us"] = empty / frames;
    state.counters["coins_us"] = full / frames;
    state.counters["per_coin_ns"] = (full - empty) / frames / kCoins * 1e3;
}
BENCHMARK(BM_FramePerCoin)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
