#include "engine/anim/AnimatorRuntime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

class CountingListener : public engine::AnimatorListener
{
public:
    void OnEvent(const std::string&) override { ++events; }
    long events = 0;
};

// One literal: joining the folder to the name at run time trips a false array-bounds warning in GCC 12.
constexpr const char* kExampleFile = EB_SOURCE_DIR "/assets/anim/example.json";

std::shared_ptr<const engine::AnimatorControllerData> Example()
{
    static const auto data = std::make_shared<const engine::AnimatorControllerData>(
        engine::AnimatorControllerData::LoadFile(kExampleFile));
    return data;
}

// One animator's frame as the game drives it: parameters set, then the update, then the sprite read.
void BM_AnimatorFrame(benchmark::State& state)
{
    engine::AnimatorRuntime anim(Example());
    CountingListener listener;
    int frame = 0;
    for (auto _ : state)
    {
        anim.SetFloat("Speed", (frame / 60) % 2 == 0 ? 40.0f : 0.0f);
        anim.SetBool("boolAttack", frame % 90 == 0);
        anim.Update(1.0f / 60.0f, listener);
        benchmark::DoNotOptimize(anim.VisibleFrame());
        ++frame;
    }
    benchmark::DoNotOptimize(listener.events);
}
BENCHMARK(BM_AnimatorFrame);

void BM_LoadExampleController(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::AnimatorControllerData::LoadFile(kExampleFile));
    }
}
BENCHMARK(BM_LoadExampleController);

} // namespace
