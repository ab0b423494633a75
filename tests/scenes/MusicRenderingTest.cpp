// The music player holds both tracks everywhere; only the one it plays is ever synthesised.
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "game/Game.h"
#include "game/menus/BackgroundMusicPlayer.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

TEST(MusicRendering, ALevelSynthesisesOnlyTheLevelTrackAndTheMenuRendersItsOwnOnReturn)
{
    testsupport::TestApp t;
    InstallEngine(t.app(), {testsupport::GameApp::SourceDirAssets(), std::nullopt, AdMode::Ready});
    RegisterGameComponents(t.app());
    t.app().LoadScene(3);
    t.Step(2);

    ASSERT_TRUE(BackgroundMusicPlayer::instance);
    const AudioClipRef menu = BackgroundMusicPlayer::instance->BackGroundMusic;
    const AudioClipRef level = BackgroundMusicPlayer::instance->LevelMusic;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(BackgroundMusicPlayer::instance->audioSource->IsPlaying());
    EXPECT_FALSE(menu->IsRendered()) << "the menu track is never heard in a level";
    EXPECT_EQ(menu->SampleBytes(), 0u);
    ASSERT_TRUE(level->IsRendered());
    EXPECT_EQ(level->SampleBytes(), 2 * level->SampleCount());

    t.app().LoadScene(1);
    t.Step(2);
    EXPECT_EQ(BackgroundMusicPlayer::instance->audioSource->GetClip(), menu);
    EXPECT_TRUE(menu->IsRendered());
    EXPECT_EQ(menu->SampleBytes(), 2 * menu->SampleCount());
}

} // namespace
