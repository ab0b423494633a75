// Parameters and states named once and then used by index: one handle meets animators of different
// controllers, where the same name sits at different indices or is missing.
#include "engine/anim/AnimatorParameter.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace
{

// Builds a small project in a temporary directory, with three controllers and a scene of four
// objects. animators[0] to animators[3] belong to A to D: First, Second, None and no controller at
// all. The tests rely on this order.
class AnimatorParameterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("eb-animparam-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "anim");
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings", dir / "settings");
        // Here Attack has index 0 and Speed index 1; in Second, Speed is 0, Other is 1 and Attack
        // is 2.
        std::ofstream(dir / "anim" / "First.json") << R"({
          "parameters": [{"name": "Attack", "type": "bool"}, {"name": "Speed", "type": "float"}],
          "layers": [{"name": "Base", "states": [{"name": "Walk"}, {"name": "Hit"}],
            "transitions": [{"from": "Walk", "to": "Hit", "conditions": [{"param": "Attack", "equals": true}]}]}]})";
        // The same names at other indices, "Speed" of another kind.
        std::ofstream(dir / "anim" / "Second.json") << R"({
          "parameters": [{"name": "Speed", "type": "int"}, {"name": "Other", "type": "bool"},
                         {"name": "Attack", "type": "bool"}],
          "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Rest"}, {"name": "Hit"}],
            "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"param": "Attack", "equals": true}]}]}]})";
        std::ofstream(dir / "anim" / "None.json")
            << R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}]})";
        InstallEngine(t.app(), {dir, std::nullopt});
        // A controller is named by its file under anim without the extension. D leaves the key
        // out.
        std::ofstream(dir / "s.json") << R"({"objects": [
            {"name": "A", "components": [{"type": "Animator", "controller": "First"}]},
            {"name": "B", "components": [{"type": "Animator", "controller": "Second"}]},
            {"name": "C", "components": [{"type": "Animator", "controller": "None"}]},
            {"name": "D", "components": [{"type": "Animator"}]}]})";
        SceneLoader::Build(t.app(), dir / "s.json");
        for (const char* name : {"A", "B", "C", "D"})
        {
            // These are borrowed pointers to components of the app's objects, valid only as long
            // as those objects live.
            animators.push_back(t.app().FindObject(name)->GetComponent<Animator>());
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    testsupport::TestApp t;
    std::filesystem::path dir;
    std::vector<Animator*> animators;
};

} // namespace

// The handle may remember an index, but that index holds for one controller only and has to be
// found again when the animator has another one.
TEST_F(AnimatorParameterTest, OneHandleFollowsEachControllersOwnIndex)
{
    Animator& a = *animators[0];
    Animator& b = *animators[1];
    AnimatorParameter attack("Attack");
    AnimatorParameter speed("Speed");

    // Switching b, a, b catches a stale index both ways: 2 from Second lies past First's two
    // parameters, and 0 from First would hit Speed in Second.
    attack.SetBool(b, true);
    attack.SetBool(a, false);
    attack.SetBool(b, true);
    EXPECT_TRUE(b.GetBool("Attack"));
    EXPECT_FALSE(b.GetBool("Other")) << "the index found in the first controller must not be used in another";
    EXPECT_FALSE(a.GetBool("Attack"));
    attack.SetBool(a, true);
    EXPECT_TRUE(a.GetBool("Attack"));

    speed.SetFloat(a, 2.5f);
    speed.SetFloat(b, 7.0f); // an int there: ignored, as the by-name setter does
    EXPECT_EQ(a.GetFloat("Speed"), 2.5f);
    // Still the default, so the float was neither stored nor converted.
    EXPECT_EQ(b.GetInteger("Speed"), 0);

    // Without the parameter, or without a controller, a set changes nothing and does not fail.
    attack.SetBool(*animators[2], true);
    attack.SetBool(*animators[3], true);
    // Reading a name the controller does not have gives false rather than an error.
    EXPECT_FALSE(animators[2]->GetBool("Attack"));
    // The setters by index ignore an index below the range, one above it, and one whose parameter
    // is of another kind. Speed keeps its 2.5 after all three.
    a.SetBool(-1, true);
    a.SetBool(99, true);
    a.SetBool(a.ParameterId("Speed"), true);
    EXPECT_EQ(a.GetFloat("Speed"), 2.5f);
}

// Ids are plain indices into one animator's own controller and layer, with -1 for not found.
TEST_F(AnimatorParameterTest, StateIdsNameTheCurrentStateAndParameterIdsDriveTransitions)
{
    Animator& a = *animators[0];
    Animator& b = *animators[1];
    // The first step enters the default states; the transition is tested with the second.
    t.Step();
    EXPECT_EQ(a.CurrentStateId(0), a.StateId(0, "Walk"));
    EXPECT_EQ(b.StateId(0, "Hit"), 2);
    // Walk exists only in First, and the next line asks for a layer that Second does not have.
    // Both give -1.
    EXPECT_EQ(b.StateId(0, "Walk"), -1);
    EXPECT_EQ(b.StateId(3, "Hit"), -1);
    // D has no controller, so there is neither a state to look up nor a current one.
    EXPECT_EQ(animators[3]->StateId(0, "A"), -1);
    EXPECT_EQ(animators[3]->CurrentStateId(0), -1);

    b.SetBool(b.ParameterId("Attack"), true);
    t.Step();
    EXPECT_EQ(b.CurrentStateId(0), b.StateId(0, "Hit"));
    EXPECT_TRUE(b.IsInState(0, "Hit"));
    // Both controllers have an Attack parameter, but values belong to the animator, so setting it
    // on b leaves a in Walk.
    EXPECT_EQ(a.CurrentStateId(0), a.StateId(0, "Walk"));
}
