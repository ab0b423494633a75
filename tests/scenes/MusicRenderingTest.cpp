// The music player holds both tracks everywhere; only the one it plays is synthesised, and only as it is
// heard, a few stretches at a time.
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicStream.h"
#include "game/Game.h"
#include "game/menus/BackgroundMusicPlayer.h"
#include "support/GameFixture.h"
#include "support/allocations/CountingNew.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace game;

namespace
{

// The test plays the level track for longer than its full length and watches memory the whole way,
// then moves to the menu scene to see the stream change hands. What counts as too much is read
// from MusicStream and from the clip's own length, so the limits follow the assets when they
// change.
TEST(MusicRendering, APlayingTrackHoldsOnlyTheStretchesItStreamsThroughItsLoop)
{
    testsupport::TestApp t;
    InstallEngine(t.app(), {testsupport::GameApp::SourceDirAssets(), std::nullopt, AdMode::Ready});
    RegisterGameComponents(t.app());
    t.app().LoadScene(3);
    t.Step(2);

    ASSERT_TRUE(BackgroundMusicPlayer::instance);
    // Both references are taken while the level is up, so the clip found on the player after the
    // later scene change can be compared with the very same menu track.
    const AudioClipRef menu = BackgroundMusicPlayer::instance->BackGroundMusic;
    const AudioClipRef level = BackgroundMusicPlayer::instance->LevelMusic;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(BackgroundMusicPlayer::instance->audioSource->IsPlaying());
    AudioSystem& audio = *AudioSystem::Find();

    // A device's pulls, 512 frames at 48 kHz, through more than a whole pass of the level track.
    constexpr int kRate = 48000;
    constexpr int kFrames = 512;
    std::vector<float> buffer(kFrames * 2);
    // The factor 1.2 carries the pulls past the loop seam: a 60 second track would need 1.2 * 60 *
    // 48000 / 512 = 6750 pulls.
    const size_t pulls = size_t(1.2 * level->Length() * kRate / kFrames);
    float loudest = 0.0f;
    size_t worstBytes = 0;
    // Counting starts only after the buffer has been allocated, so the test's own storage is not
    // charged to the mixer.
    allocations::Reset();
    allocations::Start();
    for (size_t p = 0; p < pulls; ++p)
    {
        audio.Mix(buffer.data(), kFrames, kRate, 2);
        loudest = std::max(loudest, std::abs(buffer[0]));
        worstBytes = std::max(worstBytes, audio.Mixer().StreamBytes());
    }
    allocations::Stop();
    EXPECT_GT(loudest, 0.05f) << "the track was heard";
    EXPECT_EQ(allocations::Count(), 0) << "the audio thread never allocates, at the seam or elsewhere";
    EXPECT_EQ(worstBytes, MusicStream::HeldBytes());
    // The comparison takes two bytes per sample: a track of 1,000,000 samples fills 2,000,000
    // bytes, so the held stretches would have to stay below 20,000.
    EXPECT_LT(MusicStream::HeldBytes() * 100, 2 * level->SampleCount()) << "under 1% of the whole track";
    EXPECT_FALSE(level->IsRendered()) << "the whole track never exists";
    EXPECT_EQ(level->SampleBytes(), 0u);
    EXPECT_FALSE(menu->IsRendered()) << "the menu track is never heard in a level";

    // One HeldBytes after the change, not two, means the level track's stretches are no longer
    // held beside the menu track's.
    t.app().LoadScene(1);
    t.Step(2);
    EXPECT_EQ(BackgroundMusicPlayer::instance->audioSource->GetClip(), menu);
    EXPECT_EQ(audio.Mixer().StreamBytes(), MusicStream::HeldBytes()) << "one track streams at a time";
    EXPECT_FALSE(menu->IsRendered());
}

} // namespace
