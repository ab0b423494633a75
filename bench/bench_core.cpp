// Frame-loop and loading costs of the engine core.
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

namespace
{

// A small component that serves two benchmarks: its Update is the hook being timed, and its number
// and object reference give the scene loader fields to fill.
class Ticker : public engine::Component
{
public:
    int ticks = 0;
    float speed = 1.0f;
    engine::Ref<engine::GameObject> other;
    void Update() override { ++ticks; }
};

// Turns off the log echo so that printing does not add to the measured times.
engine::AppConfig QuietConfig()
{
    engine::AppConfig c;
    c.echoLog = false;
    return c;
}

// Cost of one per-frame hook call, with 10 000 components that all have one.
void BM_PerFrameHook(benchmark::State& state)
{
    engine::App app(QuietConfig());
    const int count = 10000;
    for (int i = 0; i < count; ++i)
    {
        engine::GameObject::Create("t").AddComponent<Ticker>();
    }
    // The first frame also starts the new components, so it runs before the timed loop.
    app.Frame(0.0f); // starts
    for (auto _ : state)
    {
        app.Frame(0.0f);
    }
    // The rate is calls per second and kInvert turns it into seconds per call, which the console
    // prints with a unit prefix. A frame of 20 µs over 10 000 components comes out as 2n.
    state.counters["ns_per_call"] =
        benchmark::Counter(double(count) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PerFrameHook)->Unit(benchmark::kMicrosecond);

// Building a 2 000-object scene from its file (parse, objects, components, references, Awake).
void BM_LoadScene2000(benchmark::State& state)
{
    // The process id keeps benchmark runs going on at the same time from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("eb-bench-scene-" + std::to_string(::getpid()) + ".json");
    {
        engine::Json objects = engine::Json::array();
        for (int i = 0; i < 2000; ++i)
        {
            // Object i refers to object i / 2: O1999 to O999, O1 to O0 and O0 to itself. Every
            // reference therefore has a target in the scene.
            objects.push_back(
                {{"name", "O" + std::to_string(i)},
                 {"position", {i * 0.5, 1.0, 0.0}},
                 {"components",
                  {{{"type", "Ticker"}, {"speed", 2.5}, {"other", "O" + std::to_string(i / 2)}}}}});
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the first load.
        std::ofstream(file) << engine::Json{{"objects", objects}}.dump();
    }
    engine::App app(QuietConfig());
    engine::ComponentRegistry& registry = engine::InstallEngine(app, {EB_SOURCE_DIR "/assets", std::nullopt});
    // The names must match the "type", "speed" and "other" keys written into the file above.
    registry.Register<Ticker>("Ticker").Field("speed", &Ticker::speed).Field("other", &Ticker::other);
    app.SetSceneBuilder([file](engine::App& a, int, engine::Scene&) { engine::SceneLoader::Build(a, file); },
                        1);
    for (auto _ : state)
    {
        app.LoadSceneNow(0);
        benchmark::DoNotOptimize(app.GetActiveScene().ObjectCount());
    }
    // Each pass builds the scene from the file again, so it can go only after the loop.
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

// A preferences read as game code makes it every frame.
void BM_PlayerPrefsRead(benchmark::State& state)
{
    engine::App app(QuietConfig());
    engine::InstallEngine(app, {EB_SOURCE_DIR "/assets", std::nullopt});
    // Ten levels with three cages each make 30 entries, and the one below makes 31, so the timed
    // read does not look in a store with a single key.
    for (int level = 1; level <= 10; ++level)
    {
        for (int cage = 1; cage <= 3; ++cage)
        {
            engine::PlayerPrefs::SetInt("Level" + std::to_string(level) + "," + std::to_string(cage), 1);
        }
    }
    engine::PlayerPrefs::SetInt("isExtraHealthPurchased", 1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("isExtraHealthPurchased", 0));
    }
}
BENCHMARK(BM_PlayerPrefsRead);

} // namespace
