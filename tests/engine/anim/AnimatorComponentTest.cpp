/*
 * Drives an Animator through a small controller written to a temporary folder, and watches its
 * states, hooks, clip events and pausing. The fixture installs the engine on that folder,
 * registers a test component and a test hook, and builds a one-object scene that uses both. Tests
 * then set parameters and step the app, as changes show after a step. Hook calls are gathered in
 * one global list that SetUp clears.
 */
#include "engine/Engine.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace
{

// Global because the controller refers to the hook by its registered name, so the tests hold no
// instance to ask.
std::vector<std::string> g_hookCalls;

class CountingHook : public StateHook
{
public:
    void OnStateEnter(Animator& a, int layer) override
    {
        g_hookCalls.push_back("enter " + a.CurrentStateName(layer));
        // Raising layer 1 on entry and dropping it on exit leaves a trace on the animator itself,
        // which proves that the hook was handed the right one.
        a.SetLayerWeight(1, 1.0f);
    }
    void OnStateUpdate(Animator&, int) override { g_hookCalls.push_back("update"); }
    void OnStateExit(Animator& a, int) override
    {
        g_hookCalls.push_back("exit");
        a.SetLayerWeight(1, 0.0f);
    }
};

class Steps : public Component
{
public:
    int steps = 0;
    void Step() { ++steps; }
};

// Idle and Jump follow the bool parameter both ways, and only Jump carries the hook. At 10 frames
// a second each Idle frame lasts 0.1 s, so the event at 0.05 s falls in the middle of frame "a".
const char* kController = R"({
  "parameters": [{"name": "Jump", "type": "bool"}],
  "layers": [
    {"name": "Base", "states": [
        {"name": "Idle", "clip": {"frames": ["a", "b"], "frameRate": 10, "events": [{"time": 0.05, "method": "Step"}]}},
        {"name": "Jump", "clip": {"frames": ["j"], "frameRate": 10, "loop": false}, "hooks": ["CountingHook"]}],
     "transitions": [
        {"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump", "equals": true}]},
        {"from": "Jump", "to": "Idle", "conditions": [{"param": "Jump", "equals": false}]}]},
    {"name": "Overlay", "states": [{"name": "Blank"}]}
  ]
})";

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_hookCalls.clear();
        dir = std::filesystem::temp_directory_path() /
              ("eb-anim-" + std::to_string(::getpid()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "anim");
        // The engine gets this folder in place of the real assets, so the settings have to be
        // copied in.
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings", dir / "settings");
        std::ofstream(dir / "anim" / "Hero.json") << kController;
        // The component and the hook are registered before the scene is built, because the JSON
        // refers to both by name.
        ComponentRegistry& r = InstallEngine(t.app(), {dir, std::nullopt});
        r.Register<Steps>("Steps").Method("Step", &Steps::Step);
        t.app().Get<StateHookRegistry>()->Register<CountingHook>("CountingHook");
        std::ofstream(dir / "s.json") << R"({"objects": [{"name": "Hero", "components": [
            {"type": "Animator", "controller": "Hero"}, {"type": "Steps"}]}]})";
        SceneLoader::Build(t.app(), dir / "s.json");
        hero = t.app().FindObject("Hero");
        animator = hero->GetComponent<Animator>();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    testsupport::TestApp t;
    std::filesystem::path dir;
    GameObject* hero = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorTest, ParametersDriveStatesAndHooksSeeTheirAnimator)
{
    // The first step settles the animator in Idle, its starting state, before a parameter is
    // changed.
    t.Step(1, 0.02f);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    animator->SetBool("Jump", true);
    t.Step(1, 0.02f);
    EXPECT_EQ(animator->CurrentStateName(0), "Jump");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    t.Step(2, 0.02f);
    animator->SetBool("Jump", false);
    t.Step(1, 0.02f);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    ASSERT_GE(g_hookCalls.size(), 3u);
    // Idle has no hook, so the first recorded call is the entry to Jump. The last being "exit"
    // shows that no update follows once the state is left.
    EXPECT_EQ(g_hookCalls.front(), "enter Jump");
    EXPECT_EQ(g_hookCalls.back(), "exit");
}

TEST_F(AnimatorTest, ClipEventsCallRegisteredMethodsAndPauseFreezesThem)
{
    Steps* steps = hero->GetComponent<Steps>();
    t.Step(1, 0.02f);
    // Four steps of 0.02 s come to 0.08 s, past the event at 0.05 s but short of the second frame
    // at 0.1 s.
    t.Step(3, 0.02f); // crosses 0.05 s once
    EXPECT_EQ(steps->steps, 1);
    Time::SetTimeScale(0.0f);
    // At normal speed these 30 steps would add 0.6 s and move the clip well beyond frame "a"; at
    // scale 0 neither the frame nor the event count may change.
    t.Step(30, 0.02f);
    EXPECT_EQ(steps->steps, 1);
    EXPECT_EQ(animator->VisibleFrame(), "a");
}

TEST_F(AnimatorTest, PlayRestartsAStateFromItsBeginning)
{
    animator->SetBool("Jump", true);
    t.Step(2, 0.02f);
    // Drops the calls from the first entry, so that only what Play causes is checked.
    g_hookCalls.clear();
    // Jump is already the current state, yet playing it must still leave and enter it again, in
    // that order.
    animator->Play("Jump", -1, 0.0f);
    t.Step(1, 0.02f);
    ASSERT_GE(g_hookCalls.size(), 2u);
    EXPECT_EQ(g_hookCalls[0], "exit");
    EXPECT_EQ(g_hookCalls[1], "enter Jump");
}
