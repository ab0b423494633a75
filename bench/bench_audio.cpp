#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"
#include "engine/data/Json.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// One device buffer (512 stereo frames at 48 kHz, about 10.7 ms) with N voices playing: the time the
// audio thread holds the voice list, and so the longest the game thread can wait to start a sound.
void BM_MixBuffer(benchmark::State& state)
{
    std::vector<float> samples(44100, 0.25f);
    auto clip = std::make_shared<const engine::AudioClip>("tone", samples, 44100);
    engine::AudioMixer mixer;
    for (int i = 0; i < state.range(0); ++i)
    {
        mixer.Start(clip, 0.5f, true);
    }
    std::vector<float> out(2 * 512);
    for (auto _ : state)
    {
        mixer.Mix(out.data(), 512, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

// Rendering the level music, which happens once when a level first asks for it.
void BM_RenderLevelMusic(benchmark::State& state)
{
    engine::Json description = engine::ReadJsonFile(EB_SOURCE_DIR "/assets/sound/music_level.json");
    for (auto _ : state)
    {
        auto out = engine::Synth::Render(description, "music_level.json");
        benchmark::DoNotOptimize(out.samples.data());
    }
}
BENCHMARK(BM_RenderLevelMusic)->Unit(benchmark::kMillisecond);

} // namespace
