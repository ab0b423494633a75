/*
 * Tests one-shot sounds through the whole app, then the mixer on its own. The one-shot cases go in
 * through PlayClipAtPoint and are read back from the recorder, the log and the playing count. The
 * mixer cases start voices directly and ask Mix for samples at a chosen device rate, so the
 * expected levels can be worked out by hand. A voice that reaches its end is counted until Reap,
 * while Stop and StopAll remove voices without it.
 */
#include "AudioTestApp.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace engine
{
namespace
{

// Clips hold 16-bit samples: a mix is within one step of the levels written.
constexpr float kPcmStep = 1.0f / 32767.0f;

TEST(AudioSystem, OneShotIsRecordedWithFramePositionAndVolume)
{
    AudioTestApp t;
    t.Step(3);
    AudioClipRef hurt = t.assets().Load<AudioClip>("player_hurt");
    AudioSource::PlayClipAtPoint(hurt, {1.5f, -2.0f, 0.0f}, 0.6f);

    ASSERT_EQ(t.recorder().Events().size(), 1u);
    const AudioEvent& e = t.recorder().Events().front();
    EXPECT_EQ(e.kind, AudioEventKind::OneShot);
    EXPECT_EQ(e.clip, "player_hurt");
    // The three steps above came before the sound, so the event carries frame 3.
    EXPECT_EQ(e.frame, 3u);
    EXPECT_EQ(e.position, Vector3(1.5f, -2.0f, 0.0f));
    EXPECT_FLOAT_EQ(e.volume, 0.6f);
    EXPECT_TRUE(t.recorder().WasPlayed("player_hurt"));
    EXPECT_FALSE(t.recorder().WasPlayed("coin"));
    EXPECT_EQ(t.app().Get<AudioRecorder>(), &t.recorder());
    EXPECT_EQ(t.audio->PlayingCount(), 1u);
}

TEST(AudioSystem, NullClipIsIgnoredWithOneWarning)
{
    AudioTestApp t;
    AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f);
    AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f);
    t.Step();
    EXPECT_TRUE(t.recorder().Events().empty());
    EXPECT_EQ(t.audio->PlayingCount(), 0u);
    // Two calls but one message: a repeated mistake does not fill the log.
    EXPECT_EQ(Log::Count("a one-shot sound was asked for without a clip; nothing plays"), 1u);
}

TEST(AudioSystem, OneShotEndsAfterItsLengthInRealTimeEvenWhilePaused)
{
    AudioTestApp t;
    // With game time standing still, only real time can bring the 0.5 s clip to its end, between
    // 0.45 and 0.55 s.
    Time::SetTimeScale(0.0f);
    AudioSource::PlayClipAtPoint(ConstantClip("beep", 0.5f), {}, 1.0f);
    t.StepSeconds(0.45f);
    EXPECT_EQ(t.audio->PlayingCount(), 1u);
    t.StepSeconds(0.1f);
    EXPECT_EQ(t.audio->PlayingCount(), 0u);
    EXPECT_EQ(t.audio->Mixer().VoiceCount(), 0u);
}

TEST(AudioMixer, MixSumsVoicesAtTheirVolumeOnEveryChannel)
{
    AudioMixer mixer;
    mixer.Start(ConstantClip("a", 1.0f, 0.25f), 1.0f, false);
    mixer.Start(ConstantClip("b", 1.0f, 0.5f), 0.5f, false);
    // No correct mix gives -7, so a sample that Mix failed to overwrite, on either channel, would
    // show up. The right sum is 0.25 * 1.0 + 0.5 * 0.5 = 0.5.
    std::vector<float> out(2 * 100, -7.0f);
    mixer.Mix(out.data(), 100, 1000);
    for (float s : out)
    {
        ASSERT_NEAR(s, 0.5f, kPcmStep);
    }
}

TEST(AudioMixer, ResamplesToTheDeviceRateAndFinishesAtTheClipEnd)
{
    AudioMixer mixer;
    // 0.1 s at 1000 Hz heard through a 4000 Hz device lasts 400 frames.
    mixer.Start(ConstantClip("a", 0.1f, 0.5f), 1.0f, false);
    std::vector<float> out(500);
    // The last argument asks for one channel, so an index into the buffer is a frame number. Each
    // of the 100 clip samples spans four frames.
    mixer.Mix(out.data(), 500, 4000, 1);
    EXPECT_NEAR(out[395], 0.5f, kPcmStep);
    EXPECT_FLOAT_EQ(out[400], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 1u); // finished, but freed only by the game thread
    mixer.Reap();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, LoopingVoiceWrapsAndStopRemovesIt)
{
    AudioMixer mixer;
    VoiceId id = mixer.Start(ConstantClip("a", 0.01f, 0.5f), 1.0f, true);
    std::vector<float> out(1000);
    mixer.Mix(out.data(), 1000, 1000, 1); // 100 passes through a 10-sample clip
    EXPECT_NEAR(out.back(), 0.5f, kPcmStep);
    // Reap must leave a looping voice alone, however many passes it has made.
    mixer.Reap();
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.Stop(id);
    mixer.Mix(out.data(), 1000, 1000, 1);
    // The buffer still held 0.5 from the mix before, so zero here means that Mix wrote silence
    // over it.
    EXPECT_FLOAT_EQ(out.front(), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, LoudSumsStayWithinRangeAndKeepTheirOrder)
{
    AudioMixer mixer;
    for (int i = 0; i < 40; ++i)
    {
        mixer.Start(ConstantClip("loud", 0.5f, i % 2 ? 1.0f : -0.9f), 1.0f, false);
    }
    std::vector<float> out(2 * 256);
    mixer.Mix(out.data(), 256, 1000);
    for (float s : out)
    {
        ASSERT_LE(std::abs(s), 1.0f);
        ASSERT_GT(s, 0.9f); // 20 - 18 = 2 before limiting
    }
    float previous = AudioMixer::Limit(0.0f);
    // The limiter must never fall as its input grows, must stay within 1, treat both signs alike
    // and leave levels up to 0.9 unchanged.
    for (float x = 0.01f; x < 50.0f; x *= 1.2f)
    {
        float y = AudioMixer::Limit(x);
        EXPECT_GE(y, previous);
        EXPECT_LE(y, 1.0f);
        EXPECT_FLOAT_EQ(AudioMixer::Limit(-x), -y);
        if (x <= 0.9f)
        {
            EXPECT_FLOAT_EQ(y, x);
        }
        previous = y;
    }
}

TEST(AudioMixer, AudioThreadMixesWhileTheGameStartsAndStopsVoices)
{
    AudioMixer mixer;
    AudioClipRef clip = ConstantClip("a", 0.02f, 0.5f);
    // These three are shared between the threads. Only the device thread writes bounded and mixes,
    // so the separate read and write of bounded below cannot lose an update.
    std::atomic<bool> done{false};
    std::atomic<int> mixes{0};
    std::atomic<bool> bounded{true};
    std::thread device(
        [&]
        {
            std::vector<float> out(2 * 64);
            while (!done)
            {
                mixer.Mix(out.data(), 64, 1000);
                // A device asks every few milliseconds; a tight loop would only measure mutex unfairness.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                for (float s : out)
                {
                    bounded = bounded && std::abs(s) <= 1.0f;
                }
                ++mixes;
            }
        });
    std::vector<VoiceId> ids;
    for (int i = 0; i < 2000; ++i)
    {
        ids.push_back(mixer.Start(clip, 0.5f, i % 3 == 0));
        if (i % 2 == 1)
        {
            // Stops trail behind starts: i = 1 stops the first voice, i = 3 the second, i = 1999
            // the thousandth. A voice that does not loop may have finished and been reaped by
            // then, so Stop has to accept an id that is no longer in use.
            mixer.Stop(ids[size_t(i) / 2]);
            mixer.SetVolume(ids.back(), 0.25f);
        }
        mixer.Reap();
    }
    // The loop above could be over before the device thread has mixed much, so wait until at least
    // ten mixes have been checked.
    while (mixes < 10)
    {
        std::this_thread::yield();
    }
    // Must be set before join, or the device thread would never leave its loop.
    done = true;
    device.join();
    EXPECT_TRUE(bounded);
    mixer.StopAll();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

} // namespace
} // namespace engine
