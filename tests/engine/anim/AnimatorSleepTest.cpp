// Animators with nothing to do but move their clocks sleep through frames and catch up when looked at.
// Each case runs twin objects: one free to sleep, one that never can (a do-nothing hook on every state
// must run each frame). Everything either shows must match frame for frame.
#include "engine/Engine.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace
{

std::vector<std::string> g_calls;

class Hook : public StateHook
{
public:
    void OnStateUpdate(Animator& a, int) override
    {
        g_calls.push_back(a.GetGameObject().GetName() + " hook");
    }
};

class Stay : public StateHook
{
};

std::vector<Animator*> g_twins;

// Changes the twins' parameter from inside the animation phase, as a hook of another animator would:
// "DriverA" is ticked before the twins, "DriverB" after them.
class Drive : public StateHook
{
public:
    void OnStateUpdate(Animator& a, int) override
    {
        const int at = a.GetGameObject().GetName() == "DriverA" ? 250 : 330;
        const int count = m_count++ % 400;
        if (count == at || count == at + 3)
        {
            for (Animator* twin : g_twins)
            {
                twin->SetBool("Attack", count == at);
            }
        }
    }

private:
    int m_count = 0;
};

class Events : public Component
{
public:
    void Step() { g_calls.push_back(GetGameObject().GetName() + " step"); }
};

// STAY is replaced by the awake twin's extra hook, or by nothing.
const char* kController = R"({
  "parameters": [{"name": "Attack", "type": "bool"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Walk", "hooks": [STAY], "clip": {"frames": ["w0", "w1", "w2"], "frameRate": 7.3,
                                "events": [{"time": 0.2, "method": "Step"}]}},
      {"name": "Swing", "hooks": ["Hook" ,STAY], "clip": {"frames": ["s0", "s1"], "frameRate": 10, "loop": false}},
      {"name": "Still", "hooks": [STAY], "clip": {"frames": ["x"], "frameRate": 12}}],
     "transitions": [
      {"from": "Walk", "to": "Swing", "conditions": [{"param": "Attack", "equals": true}]},
      {"from": "Swing", "to": "Walk", "hasExitTime": true, "exitTime": 1.0}]},
    {"name": "Top", "weight": 0, "states": [{"name": "Blink", "hooks": [STAY], "clip": {"frames": ["b0", "b1"], "frameRate": 3}}]}]
})";

std::string Controller(const std::string& stay)
{
    std::string json = kController;
    for (size_t at = json.find("STAY"); at != std::string::npos; at = json.find("STAY"))
    {
        json.replace(at, 4, stay);
    }
    // "Hook" followed by an empty extra leaves a stray comma.
    for (size_t at = json.find(" ,]"); at != std::string::npos; at = json.find(" ,]"))
    {
        json.replace(at, 3, "]");
    }
    return json;
}

class AnimatorSleepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        dir = std::filesystem::temp_directory_path() / ("eb-animsleep-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "anim");
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings", dir / "settings");
        std::ofstream(dir / "anim" / "Free.json") << Controller("");
        std::ofstream(dir / "anim" / "Kept.json") << Controller("\"Stay\"");
        std::ofstream(dir / "anim" / "Driver.json")
            << R"({"layers": [{"name": "Base", "states": [{"name": "On", "hooks": ["Drive"]}]}]})";
        ComponentRegistry& r = InstallEngine(t.app(), {dir, std::nullopt});
        r.Register<Events>("Events").Method("Step", &Events::Step);
        t.app().Get<StateHookRegistry>()->Register<Hook>("Hook");
        t.app().Get<StateHookRegistry>()->Register<Stay>("Stay");
        t.app().Get<StateHookRegistry>()->Register<Drive>("Drive");
        std::ofstream(dir / "s.json") << R"({"objects": [
            {"name": "DriverA", "components": [{"type": "Animator", "controller": "Driver"}]},
            {"name": "Free", "components": [{"type": "Animator", "controller": "Free"}, {"type": "Events"}]},
            {"name": "Kept", "components": [{"type": "Animator", "controller": "Kept"}, {"type": "Events"}]},
            {"name": "DriverB", "components": [{"type": "Animator", "controller": "Driver"}]}]})";
        SceneLoader::Build(t.app(), dir / "s.json");
        free = t.app().FindObject("Free")->GetComponent<Animator>();
        kept = t.app().FindObject("Kept")->GetComponent<Animator>();
        system = t.app().Get<AnimSystem>();
        g_twins = {free, kept};
    }
    void TearDown() override
    {
        g_twins.clear();
        std::filesystem::remove_all(dir);
    }

    // The same thing done to both twins.
    template <class F> void Both(F&& f)
    {
        f(*free);
        f(*kept);
    }

    // What each twin did in the frame, with its name taken off so the two can be compared.
    static std::vector<std::string> Calls(const std::string& who)
    {
        std::vector<std::string> mine;
        for (const std::string& call : g_calls)
        {
            if (call.rfind(who + " ", 0) == 0)
            {
                mine.push_back(call.substr(who.size() + 1));
            }
        }
        return mine;
    }

    testsupport::TestApp t;
    std::filesystem::path dir;
    Animator* free = nullptr;
    Animator* kept = nullptr;
    AnimSystem* system = nullptr;
};

} // namespace

TEST_F(AnimatorSleepTest, ASleeperShowsAndReadsAsIfTickedEveryFrame)
{
    size_t sleptFrames = 0;
    for (int frame = 0; frame < 3000; ++frame)
    {
        if (frame % 400 == 100)
        {
            Both([](Animator& a) { a.SetBool("Attack", true); });
        }
        if (frame % 400 == 103)
        {
            Both([](Animator& a) { a.SetBool("Attack", false); });
        }
        if (frame % 400 == 200)
        {
            Both([](Animator& a) { a.SetBool("Attack", false); }); // no change: must not matter
        }
        if (frame % 1000 == 500)
        {
            Both([](Animator& a) { a.SetLayerWeight(1, 1.0f); });
        }
        if (frame % 1000 == 800)
        {
            Both([](Animator& a) { a.SetLayerWeight(1, 0.0f); });
        }
        if (frame % 700 == 333)
        {
            Both([](Animator& a) { a.Play("Still"); });
        }
        if (frame % 700 == 420)
        {
            Both([](Animator& a) { a.Play("Walk", 0, 0.4f); });
        }
        if (frame % 900 == 600)
        {
            Both([](Animator& a) { a.GetGameObject().SetActive(false); });
        }
        if (frame % 900 == 650)
        {
            Both([](Animator& a) { a.SetEnabled(false); });
            Both([](Animator& a) { a.GetGameObject().SetActive(true); });
        }
        if (frame % 900 == 700)
        {
            Both([](Animator& a) { a.SetEnabled(true); });
        }
        g_calls.clear();
        // Steady stretches, a pause, hitches and odd frame times.
        const float dt = frame % 500 < 200   ? 1.0f / 60.0f
                         : frame % 500 < 230 ? 0.0f
                                             : 0.004f + 0.001f * (frame % 37);
        t.Step(1, dt);
        sleptFrames += system->IsAsleep(*free) ? 1 : 0;

        ASSERT_EQ(Calls("Free"), Calls("Kept")) << "frame " << frame;
        ASSERT_EQ(free->CurrentStateName(0), kept->CurrentStateName(0)) << "frame " << frame;
        ASSERT_EQ(free->VisibleFrame(), kept->VisibleFrame()) << "frame " << frame;
        if (frame % 97 == 0)
        {
            // Reading the clock wakes the sleeper: only now and then, or it would never sleep.
            ASSERT_EQ(free->NormalizedTime(0), kept->NormalizedTime(0)) << "frame " << frame;
            ASSERT_EQ(free->NormalizedTime(1), kept->NormalizedTime(1)) << "frame " << frame;
        }
    }
    EXPECT_EQ(free->NormalizedTime(0), kept->NormalizedTime(0));
    EXPECT_GT(sleptFrames, 2000u) << "the free twin must have slept through most frames";
    EXPECT_FALSE(system->IsAsleep(*kept));
}

TEST_F(AnimatorSleepTest, ALongSleepStillCatchesUpExactly)
{
    // A single-frame state has nothing to wake it but the lag bound: far beyond it, the clocks still agree.
    g_twins.clear(); // no driver disturbs this sleep
    Both([](Animator& a) { a.Play("Still"); });
    for (int frame = 0; frame < 10000; ++frame)
    {
        t.Step(1, frame % 3 == 0 ? 0.01f : 1.0f / 60.0f);
    }
    EXPECT_TRUE(system->IsAsleep(*free));
    EXPECT_EQ(free->NormalizedTime(0), kept->NormalizedTime(0));
    EXPECT_GT(free->NormalizedTime(0), 100.0f);

    // A sleeper destroyed is dropped like any other animator, and the others keep their places.
    t.Step(1);
    ASSERT_TRUE(system->IsAsleep(*free));
    g_twins = {kept};
    Object::Destroy(&free->GetGameObject());
    t.Step(2);
    kept->SetBool("Attack", true);
    t.Step(1);
    EXPECT_EQ(kept->CurrentStateName(0), "Still") << "Still has no way to Swing";
    kept->Play("Walk");
    t.Step(2);
    EXPECT_EQ(kept->CurrentStateName(0), "Swing");
}
