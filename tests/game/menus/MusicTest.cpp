/*
 * Follows the background music through scene changes and through the stored music switch. MusicRun
 * makes each scene bring its own BackgroundMusicPlayer, yet one instance must survive and drive
 * one AudioSource for the whole run. The tests read the current clip from that survivor and count
 * start events in the recorder, which tells a track that kept playing from one that was restarted.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/menus/BackgroundMusicPlayer.h"
#include "game/state/SaveKeys.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

// Every scene holds the persistent holders' music player, as the shipped scenes do; scenes 0-2 are
// menus, 3 and 4 levels.
struct MusicRun
{
    testsupport::GameApp g;
    MusicRun()
    {
        g.app().SetSceneBuilder(
            [](App& app, int, Scene&)
            {
                GameObject& o = GameObject::Create("Music");
                AudioSource& s = o.AddComponent<AudioSource>();
                // With play-on-awake off, a recorded start can only come from the music player's
                // own code.
                s.SetPlayOnAwake(false);
                s.SetLoop(true);
                BackgroundMusicPlayer& m = o.AddComponent<BackgroundMusicPlayer>();
                m.BackGroundMusic = app.Get<Assets>()->Load<AudioClip>("music_menu");
                m.LevelMusic = app.Get<Assets>()->Load<AudioClip>("music_level");
                m.audioSource = &s;
            },
            5);
    }
    // Goes through the static instance, because the copies built with later scenes do not last.
    AudioSource& Source() { return *BackgroundMusicPlayer::instance->audioSource; }
    AudioRecorder& Recorder() { return g.app().Get<AudioSystem>()->Recorder(); }
    // Gives "-" both when the source is stopped and when it has no clip.
    std::string Playing()
    {
        return Source().IsPlaying() && Source().GetClip() ? Source().GetClip()->Name() : std::string("-");
    }
    // The frame after the request lets the new scene come up and the player react, so callers
    // check the state after one frame.
    void Load(int scene)
    {
        g.app().LoadScene(scene);
        g.Step(1);
    }
};

} // namespace

TEST(BackgroundMusicPlayer, MenuTrackInTheMenusLevelTrackInTheLevelsOnePlayerForTheRun)
{
    MusicRun r;
    r.g.app().LoadSceneNow(0);
    r.g.Step(1);
    BackgroundMusicPlayer* first = BackgroundMusicPlayer::instance.Get();
    EXPECT_EQ(r.Playing(), "music_menu");
    r.Load(1);
    r.Load(2);
    EXPECT_EQ(r.Playing(), "music_menu");
    // Three menu scenes have been loaded by now; a second start event would mean the track began
    // again at a scene change.
    EXPECT_EQ(r.Recorder().Count("music_menu", AudioEventKind::SourcePlay), 1u)
        << "kept playing across menus";
    r.Load(3);
    EXPECT_EQ(r.Playing(), "music_level") << "switched in the first frame of the level";
    r.Load(4);
    EXPECT_EQ(r.Recorder().Count("music_level", AudioEventKind::SourcePlay), 1u);
    r.Load(0);
    EXPECT_EQ(r.Playing(), "music_menu");
    EXPECT_EQ(BackgroundMusicPlayer::instance.Get(), first);
    // The scene's own copy has gone, and the survivor is not listed among the active scene's
    // objects, so the count is zero.
    EXPECT_EQ(r.g.app().GetActiveScene().GetAllObjects().size(), 0u) << "later copies removed themselves";
}

TEST(BackgroundMusicPlayer, TheSwitchStopsAndStartsWithinAFrameAndOtherValuesLeaveItAlone)
{
    MusicRun r;
    r.g.app().LoadSceneNow(1);
    r.g.Step(1);
    ASSERT_EQ(r.Playing(), "music_menu");
    PlayerPrefs::SetInt(SaveKeys::Music, 0);
    r.g.Step(1);
    EXPECT_EQ(r.Playing(), "-");
    r.Load(3);
    EXPECT_EQ(r.Playing(), "-") << "entering a level keeps it off";
    // Back in a menu before the switch goes on, so the menu track is the one expected to start.
    r.Load(1);
    PlayerPrefs::SetInt(SaveKeys::Music, 1);
    r.g.Step(1);
    EXPECT_EQ(r.Playing(), "music_menu");

    PlayerPrefs::SetInt(SaveKeys::Music, 2);
    r.g.Step(3);
    EXPECT_EQ(r.Playing(), "music_menu") << "2 does not stop it";
    // Stopped by hand while the stored value is 2. With 1 the player would start it again, as seen
    // above; with 2 it must stay silent.
    r.Source().Stop();
    r.g.Step(3);
    EXPECT_EQ(r.Playing(), "-") << "nor start it";
}
