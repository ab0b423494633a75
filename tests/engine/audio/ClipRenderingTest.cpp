// Clips render when first played, and hold their samples as 16-bit PCM.
#include "AudioTestApp.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{

TEST(ClipRendering, LoadedClipRendersOnFirstPlayToTheSynthesisedSoundIn16Bits)
{
    AudioTestApp t;
    for (const char* name : {"spell_cast", "coin"})
    {
        SCOPED_TRACE(name);
        // Loading shares one clip object, so the state checked before and after playing belongs to
        // the same clip.
        AudioClipRef clip = t.assets().Load<AudioClip>(name);
        const std::string file = t.assets().Root().string() + "/sound/" + name + ".json";
        // A separate float synthesis of the same file serves as the yardstick for both the early
        // length and the later samples.
        const SynthOutput reference = Synth::Render(ReadJsonFile(file), file);

        // Length and loop are known before a single sample exists.
        EXPECT_FALSE(clip->IsRendered());
        EXPECT_EQ(clip->SampleBytes(), 0u);
        EXPECT_EQ(clip->SampleCount(), reference.samples.size());
        EXPECT_EQ(clip->IsLoop(), reference.loop);

        t.audio->StartVoice(clip, 1.0f, false);
        ASSERT_TRUE(clip->IsRendered());
        // Each sample takes two bytes as a 16-bit integer, half of what the float reference needs.
        EXPECT_EQ(clip->SampleBytes(), 2 * reference.samples.size());
        const std::vector<int16_t>& pcm = clip->Pcm();
        // One index walks both arrays below, so a length mismatch has to stop the test here.
        ASSERT_EQ(pcm.size(), reference.samples.size());
        float worst = 0.0f;
        for (size_t i = 0; i < pcm.size(); ++i)
        {
            worst = std::max(worst, std::abs(AudioClip::ToFloat(pcm[i]) - reference.samples[i]));
        }
        // Rounding to steps of 1/32767 moves an in-range sample by at most half a step, about
        // 0.0000153; the extra 1e-7 allows for float arithmetic.
        EXPECT_LE(worst, 0.5f / 32767.0f + 1e-7f) << "more than 16-bit rounding away from the render";
    }
}

TEST(ClipRendering, MusicGoesStraightTo16BitsWithTheSameSamplesQuietOrScaledDown)
{
    // Notes long enough to cross the renderer's stretches, rests, and a voice of noise; the loud piece
    // sums past 1 and is scaled down as a whole.
    const char* quiet = R"({"kind":"music","bpm":97,"voices":[
        {"wave":"square","volume":0.5,"notes":"C4 2, R 8, E4 16, G4 1"},
        {"wave":"noise","volume":0.2,"seed":7,"notes":"C6 16, R 16, C6 3"},
        {"wave":"triangle","volume":0.3,"notes":"A3 1, A3 1"}]})";
    const char* loud = R"({"kind":"music","bpm":133,"voices":[
        {"wave":"square","volume":0.9,"notes":"C4 2, E4 16, G4 1"},
        {"wave":"saw","volume":0.8,"notes":"C3 1, C3 4"}]})";
    for (const char* json : {quiet, loud})
    {
        SCOPED_TRACE(json);
        const Json description = Json::parse(json);
        const std::vector<float> reference = Synth::Render(description, "test.json").samples;
        // RenderPcm has to give exactly what converting the float render sample by sample gives,
        // so the comparison below has no tolerance.
        const std::vector<int16_t> pcm = Synth::RenderPcm(description, "test.json");
        ASSERT_EQ(pcm.size(), reference.size());
        size_t differing = 0;
        for (size_t i = 0; i < pcm.size(); ++i)
        {
            // The comparison adds 0 or 1, which reports one count of mismatches instead of a
            // failure for each sample.
            differing += pcm[i] != AudioClip::ToPcm(reference[i]);
        }
        EXPECT_EQ(differing, 0u);
        // Two silent renders would also agree, so the peak must pass 16000 of 32767, a little
        // under half of full scale.
        EXPECT_GT(*std::max_element(pcm.begin(), pcm.end()), 16000) << "audible";
    }
}

TEST(ClipRendering, SamplesRoundToTheNearestStepAndOutOfRangeOnesClamp)
{
    struct Case
    {
        float in;
        int16_t out;
    };
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 is 16383.5 steps
    // and goes to 16384; -0.6 of a step goes to -1, where truncation would give 0. NaN becomes 0
    // and the infinities clamp like other out-of-range values.
    const Case cases[] = {{0.0f, 0},       {1.0f, 32767},     {-1.0f, -32767},      {1.5f, 32767},
                          {-7.0f, -32767}, {0.5f, 16384},     {1.4f / 32767.0f, 1}, {-0.6f / 32767.0f, -1},
                          {NAN, 0},        {INFINITY, 32767}, {-INFINITY, -32767}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AudioClip::ToPcm(c.in), c.out);
    }
    // A clip built from samples has nothing left to synthesise, so it counts as rendered at once:
    // three samples, six bytes.
    AudioClip made("tone", {0.25f, -0.25f, 2.0f}, 1000);
    EXPECT_TRUE(made.IsRendered());
    EXPECT_EQ(made.SampleBytes(), 6u);
    EXPECT_NEAR(made.Sample(0), 0.25f, 0.5f / 32767.0f);
    EXPECT_NEAR(made.Sample(1), -0.25f, 0.5f / 32767.0f);
    // 2.0 clamps to 32767, which converts back to exactly 1, so no tolerance is needed.
    EXPECT_EQ(made.Sample(2), 1.0f);
}

TEST(ClipRendering, MixOfA16BitClipMatchesItsFloatSamples)
{
    // A clip at the device rate mixes to its own samples, step for step, at full volume.
    std::vector<float> wave(200);
    for (size_t i = 0; i < wave.size(); ++i)
    {
        // A peak of 0.8 stays clear of the clamp, so rounding is the main source of difference.
        wave[i] = 0.8f * std::sin(float(i) * 0.37f);
    }
    AudioMixer mixer;
    mixer.Start(std::make_shared<const AudioClip>("wave", wave, 1000), 1.0f, false);
    std::vector<float> out(wave.size());
    // Asking for the clip's own 1000 samples a second and one channel makes output frame i line up
    // with sample i.
    mixer.Mix(out.data(), int(out.size()), 1000, 1);
    for (size_t i = 0; i < wave.size(); ++i)
    {
        ASSERT_NEAR(out[i], wave[i], 0.5f / 32767.0f + 1e-6f) << "sample " << i;
    }
}

} // namespace
} // namespace engine
