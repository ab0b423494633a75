#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "support/TestApp.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace backendtest
{
namespace
{

// SDL's disk driver is a real device whose output goes to a file, at the pace of a sound card.
TEST(SdlAudioDevice, TheDevicePullsTheMixAsInterleavedStereoFloats)
{
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("eb_backend_audio_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);

    testsupport::TestApp t;
    AudioSystem& audio = InstallAudio(t.app());
    // A second of a loud 480 Hz tone: 100 samples a period at 48 kHz.
    std::vector<float> samples(48000);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = 0.5f * std::sin(float(i) * 2.0f * 3.14159265f / 100.0f);
    }
    audio.StartVoice(std::make_shared<AudioClip>("tone", samples, 48000), 1.0f, true);

    SdlAudioDevice device;
    if (!device.Open(audio))
    {
        GTEST_SKIP() << "no disk audio driver: " << SDL_GetError();
    }
    EXPECT_EQ(device.GetSampleRate(), 48000);
    EXPECT_EQ(device.GetChannels(), 2);
    EXPECT_GT(device.GetBufferFrames(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code ec;
    // The device may write silence before its first pull of the mix (how much depends on scheduling),
    // so read well past that and measure the tone from where it begins.
    const size_t wanted = 8 * 4096;
    while (std::filesystem::file_size(out, ec) < wanted * sizeof(float) &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    device.Close();
    device.Close(); // closing twice is harmless
    EXPECT_FALSE(device.IsOpen());

    std::ifstream in(out, std::ios::binary);
    std::vector<float> pcm(wanted);
    in.read(reinterpret_cast<char*>(pcm.data()), std::streamsize(pcm.size() * sizeof(float)));
    ASSERT_EQ(size_t(in.gcount()), pcm.size() * sizeof(float)) << "the device wrote too little";
    std::filesystem::remove(out, ec);

    const size_t frames = pcm.size() / 2;
    size_t start = 0;
    while (start < frames && std::abs(pcm[2 * start]) < 1e-4f)
    {
        ++start;
    }
    constexpr size_t kWindow = 4000; // 40 periods of 480 Hz at 48 kHz
    ASSERT_LE(start + kWindow + 1, frames) << "the tone began too late to measure";
    float peak = 0.0f;
    int crossings = 0;
    for (size_t f = start; f < start + kWindow; ++f)
    {
        const float left = pcm[2 * f];
        ASSERT_EQ(left, pcm[2 * f + 1]) << "the same mix on both channels, frame " << f;
        peak = std::max(peak, std::abs(left));
        crossings += (left < 0.0f) != (pcm[2 * f + 2] < 0.0f);
    }
    EXPECT_NEAR(peak, 0.5f, 0.02f) << "the tone at full volume";
    // Two zero crossings a period; an extra or missing frame in the mix would shift the count.
    EXPECT_NEAR(crossings, 80, 2) << "the tone's pitch, so frames were counted right";
}

} // namespace
} // namespace backendtest
