/*
 * Checks how an AudioSource behaves while the app is stepped: when it plays, ends, stops, changes
 * clip, goes silent or is built from scene data. The tests look at a source from several sides:
 * its own IsPlaying, the recorder's list of plays and stops, the system's counts of sounds and
 * voices, and a short mix that gives the level. Playing time moves on with the steps, so clip ends
 * are tested by stepping to just before and just past them.
 */
#include "AudioTestApp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine
{
namespace
{

class AudioSourceTest : public testing::Test
{
protected:
    // A source on an object at (2, 3) that waits to be told to play.
    AudioSource& MakeSource(AudioClipRef clip, bool loop = false)
    {
        GameObject& go = GameObject::Create("Speaker");
        go.GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
        AudioSource& s = go.AddComponent<AudioSource>();
        // Playing on awake is the default, which the scene data test relies on, so it has to be
        // turned off here for Play to be the first start.
        s.SetPlayOnAwake(false);
        s.SetClip(std::move(clip));
        s.SetLoop(loop);
        return s;
    }
    size_t Count(const char* clip, AudioEventKind kind) { return t.recorder().Count(clip, kind); }
    // What a device would hear right now.
    // Clips hold 16-bit samples: what is heard is within one step of the level written.
    static constexpr float kPcmStep = 1.0f / 32767.0f;
    float Heard()
    {
        // Eight frames of two channels. The clips hold one constant level, so the first sample
        // stands for the rest.
        std::vector<float> out(2 * 8);
        t.audio->Mix(out.data(), 8, 1000);
        return out[0];
    }

    AudioTestApp t;
    // Both clips have the same length and level and differ only by name, which is how the
    // recorder's events tell them apart.
    AudioClipRef half = ConstantClip("half", 0.5f);
    AudioClipRef other = ConstantClip("other", 0.5f);
};

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsAndRecordsThePlay)
{
    AudioSource& s = MakeSource(half);
    s.SetVolume(0.8f);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    const AudioEvent* e = t.recorder().Last("half", AudioEventKind::SourcePlay);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->position, Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(e->volume, 0.8f);
    // Clip level times source volume: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(Heard(), 0.4f, kPcmStep);

    // The clip lasts 0.5 s: 0.45 s is still inside it and 0.55 s is past it, with room on both
    // sides for the size of a frame.
    t.StepSeconds(0.45f);
    EXPECT_TRUE(s.IsPlaying());
    t.StepSeconds(0.1f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Count("half", AudioEventKind::SourceStop), 0u); // ending by itself is not a stop
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnUntilStoppedOrTurnedOff)
{
    AudioSource& s = MakeSource(half, true);
    s.Play();
    t.StepSeconds(1.6f);
    EXPECT_TRUE(s.IsPlaying());
    s.SetLoop(false); // 0.1 s into the fourth pass
    // Turning the loop off lets the current pass finish: 0.1 + 0.35 = 0.45 s is still within it,
    // and another 0.1 s goes beyond its 0.5 s.
    t.StepSeconds(0.35f);
    EXPECT_TRUE(s.IsPlaying());
    t.StepSeconds(0.1f);
    EXPECT_FALSE(s.IsPlaying());

    s.SetLoop(true);
    s.Play();
    t.Step();
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    // One stop in all: the earlier ending, after the loop was turned off, left no SourceStop
    // behind.
    EXPECT_EQ(Count("half", AudioEventKind::SourceStop), 1u);
    s.Stop(); // not playing: not recorded again
    EXPECT_EQ(Count("half", AudioEventKind::SourceStop), 1u);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
}

TEST_F(AudioSourceTest, SameClipKeepsPlayingAnotherClipSwitches)
{
    AudioSource& s = MakeSource(half, true);
    s.Play();
    t.StepSeconds(0.2f);
    s.SetClip(half);
    EXPECT_TRUE(s.IsPlaying());
    // The only event is the first SourcePlay, so setting the same clip neither stopped the sound
    // nor started it afresh.
    EXPECT_EQ(t.recorder().Events().size(), 1u);

    s.SetClip(other);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Count("half", AudioEventKind::SourceStop), 1u);
    EXPECT_EQ(t.audio->PlayingCount(), 0u);
    // A new clip stops the old sound but does not start by itself; it takes another Play.
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(Count("other", AudioEventKind::SourcePlay), 1u);
    EXPECT_EQ(t.audio->PlayingCount(), 1u);

    s.SetClip(nullptr);
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingOrDisablingTheSourceStopsIt)
{
    AudioSource& kept = MakeSource(half, true);
    kept.Play();
    kept.SetEnabled(false);
    EXPECT_FALSE(kept.IsPlaying());
    kept.Play(); // a disabled source does not play
    EXPECT_FALSE(kept.IsPlaying());

    AudioSource& doomed = MakeSource(other, true);
    doomed.Play();
    Object::Destroy(&doomed.GetGameObject());
    t.Step();
    // These counts cover the whole system, so zero also shows that the disabled source left no
    // sound behind.
    EXPECT_EQ(t.audio->PlayingCount(), 0u);
    EXPECT_EQ(t.audio->Mixer().VoiceCount(), 0u);
    EXPECT_EQ(Count("other", AudioEventKind::SourceStop), 1u);
}

TEST_F(AudioSourceTest, MutedSourcePlaysOnSilently)
{
    AudioSource& s = MakeSource(half, true);
    s.SetMute(true);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    // No second Play is needed: muting only takes the level to zero while the source stays
    // playing.
    s.SetMute(false);
    EXPECT_NEAR(Heard(), 0.5f, kPcmStep);
}

TEST_F(AudioSourceTest, SceneDataSetsTheFieldsAndPlayOnAwakeStartsIt)
{
    auto build = [&](const char* json)
    {
        LoadContext ctx("scene.json", t.assets(), *t.app().Get<ComponentRegistry>());
        t.app().BeginLoad();
        GameObject* go = nullptr;
        try
        {
            go = ObjectBuilder::Build(Json::parse(json), nullptr, ctx);
            ctx.RunFixups();
        }
        catch (...)
        {
            // The load is closed on failure too, since the failing cases below go on to build
            // again in the same app.
            t.app().EndLoad();
            throw;
        }
        t.app().EndLoad();
        return go;
    };
    GameObject* go = build(R"({"name":"Music","components":[
        {"type":"AudioSource","clip":"music_menu","volume":0.5,"loop":true,"mute":false}]})");
    AudioSource* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // Already playing when build returns, with no frame stepped in between.
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(s->GetLoop());
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.5f);
    EXPECT_EQ(s->GetClip()->Name(), "music_menu");
    EXPECT_EQ(Count("music_menu", AudioEventKind::SourcePlay), 1u);
    EXPECT_TRUE(t.app().Get<ComponentRegistry>()->Invoke(*go, "Stop"));
    EXPECT_FALSE(s->IsPlaying());

    struct Case
    {
        const char* json;
        const char* field;
    };
    // A volume out of range, a clip name that cannot be found and a number in place of a boolean.
    // Each must fail the load with an error that names the field and the scene file.
    for (Case c : {Case{R"({"name":"A","components":[{"type":"AudioSource","volume":1.5}]})", "volume"},
                   Case{R"({"name":"B","components":[{"type":"AudioSource","clip":"nope"}]})", "clip"},
                   Case{R"({"name":"C","components":[{"type":"AudioSource","loop":1}]})", "loop"}})
    {
        SCOPED_TRACE(c.json);
        try
        {
            build(c.json);
            ADD_FAILURE() << "loaded";
        }
        catch (const DataError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
            EXPECT_EQ(e.File(), "scene.json");
        }
    }
}

} // namespace
} // namespace engine
