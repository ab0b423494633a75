// Music is synthesised as it plays; what a device hears must be the whole-track render, sample for
// sample, in every pass of the loop.
#include "AudioTestApp.h"

#include "engine/audio/MusicPiece.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthReader.h"
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine
{
namespace
{

// Long notes cross many stretches, short ones fall inside one; the loud piece sums past 1 and is
// scaled down by its peak; the short one ends inside its first stretch, so every pass restarts it.
const char* const kQuiet = R"({"kind":"music","bpm":97,"voices":[
    {"wave":"square","volume":0.5,"notes":"C4 2, R 8, E4 16, G4 1"},
    {"wave":"noise","volume":0.2,"seed":7,"notes":"C6 16, R 16, C6 3"},
    {"wave":"triangle","volume":0.3,"notes":"A3 1, A3 1"}]})";
const char* const kLoud = R"({"kind":"music","bpm":133,"voices":[
    {"wave":"square","volume":0.9,"notes":"C4 2, E4 16, G4 1"},
    {"wave":"saw","volume":0.8,"notes":"C3 1, C3 4"}]})";
const char* const kShort =
    R"({"kind":"music","bpm":400,"voices":[{"wave":"sine","volume":0.6,"notes":"A4 64"}]})";

std::vector<float> MixFor(const AudioClipRef& clip, size_t frames, int rate, int chunk)
{
    AudioMixer mixer;
    mixer.Start(clip, 0.8f, true);
    std::vector<float> out(frames * 2);
    for (size_t at = 0; at < frames; at += size_t(chunk))
    {
        const int n = int(std::min(frames - at, size_t(chunk)));
        mixer.Mix(out.data() + at * 2, n, rate, 2);
    }
    return out;
}

TEST(MusicStream, DeviceHearsTheWholeTrackRenderThroughTheLoopAtAnyRate)
{
    struct Case
    {
        const char* json;
        int rate;
        int chunk;
    };
    const Case cases[] = {{kQuiet, 48000, 512},
                          {kQuiet, 22050, 333},
                          {kLoud, 44100, 4096},
                          {kLoud, 48000, 1},
                          {kShort, 48000, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.json).substr(0, 60) + " at " + std::to_string(c.rate));
        const Json description = Json::parse(c.json);
        const SynthOutput whole = Synth::Render(description, "test.json");
        auto wholeClip = std::make_shared<const AudioClip>("whole", whole.samples, Synth::kSampleRate, true);
        auto streamed = std::make_shared<const AudioClip>(
            "streamed",
            std::make_shared<const MusicPiece>(MusicPiece::Read(description, SynthReader("test.json"))));
        ASSERT_TRUE(streamed->IsStreamed());
        ASSERT_EQ(streamed->SampleCount(), whole.samples.size());

        // Two and a half passes: the seam is crossed twice, and the second pass starts the voices over.
        const size_t frames = size_t(2.5 * double(whole.samples.size()) * c.rate / Synth::kSampleRate);
        const std::vector<float> expected = MixFor(wholeClip, frames, c.rate, c.chunk);
        const std::vector<float> heard = MixFor(streamed, frames, c.rate, c.chunk);
        size_t differing = 0;
        size_t firstDiffering = heard.size();
        for (size_t i = 0; i < heard.size(); ++i)
        {
            if (heard[i] != expected[i])
            {
                firstDiffering = std::min(firstDiffering, i / 2);
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0u) << "first at frame " << firstDiffering;
        EXPECT_FALSE(streamed->IsRendered()) << "playing never makes the whole track";
    }
}

TEST(MusicStream, ShippedTracksStreamTheSamplesOfTheWholeTrackRenderAcrossTheSeam)
{
    AudioTestApp t;
    for (const char* name : {"music_menu", "music_level"})
    {
        SCOPED_TRACE(name);
        const std::string file = t.assets().Root().string() + "/sound/" + name + ".json";
        const std::vector<float> whole = Synth::Render(ReadJsonFile(file), file).samples;
        AudioClipRef clip = t.assets().Load<AudioClip>(name);
        ASSERT_TRUE(clip->IsStreamed());
        std::unique_ptr<MusicStream> stream = clip->OpenStream();
        ASSERT_EQ(stream->SampleCount(), whole.size());
        // One pass, then into the next one, as a looping voice reads: the seam's neighbour first.
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i)
        {
            differing += stream->At(i) != AudioClip::ToPcm(whole[i]);
        }
        differing += stream->At(0) != AudioClip::ToPcm(whole[0]);
        for (size_t i = 0; i < 3 * MusicStream::kStretch; ++i)
        {
            differing += stream->At(i) != AudioClip::ToPcm(whole[i]);
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(clip->SampleBytes(), 0u);
    }
}

} // namespace
} // namespace engine
