#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Text.h"
#include "game/level/CheckPoint.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Thirteen empty scenes stand in for the build order, so a checkpoint can be tried in any of them.
class Triggers : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        // The builder adds nothing, so a scene holds just what a test spawns. Valid indices run
        // from 0 to 12.
        t.app().SetSceneBuilder([](App&, int, Scene&) {}, 13);
    }

    void Enter(int scene)
    {
        // The load comes first so that the objects below belong to the new scene. The label
        // precedes the checkpoint, which refers to it by path.
        t.app().LoadSceneNow(scene);
        label = &Spawn({{"name", "Label"}, {"components", {{{"type", "Text"}}}}}, {0, 0, 0});
        GameObject& exit = Spawn({{"name", "Exit"},
                                  {"components",
                                   {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 3}}},
                                    {{"type", "CheckPoint"}, {"textfield", "/Label"}}}}},
                                 {0, 0, 0});
        checkpoint = exit.GetComponent<game::CheckPoint>();
        // Lets the checkpoint start up before anyone can touch it. The walker then appears at -3,
        // well outside the trigger, which reaches from -0.5 to 0.5.
        Frames(1);
        Walker(-3.0f);
    }

    /// A weightless body tagged "Player" that the test slides by hand.
    GameObject& Walker(float x)
    {
        // There is no ground in these scenes, so with gravity the body would fall out of line with
        // the triggers. A second call points walker at the new body.
        walker = &Spawn({{"name", "Player"},
                         {"tag", "Player"},
                         {"layer", "Player"},
                         {"components",
                          {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                           {{"type", "BoxCollider2D"}, {"size", {0.6, 1.0}}}}}},
                        {x, 0, 0});
        return *walker;
    }

    void MoveWalker(float x)
    {
        walker->GetTransform().SetPosition({x, 0, 0});
        // Gives physics time to notice the new overlap and the game time to react to it.
        Frames(2);
    }

    GameObject* label = nullptr;
    GameObject* walker = nullptr;
    game::CheckPoint* checkpoint = nullptr;
};

} // namespace

TEST_F(Triggers, ACheckpointWritesItsTextAndLoadsTheNextSceneSavingNothing)
{
    Enter(5);
    EXPECT_EQ(checkpoint->s, 5);
    auto& prefs = t.app().Get<PrefsSystem>()->Store();
    // The store must be clean beforehand, or the same check at the end could not show that the
    // checkpoint left it alone.
    ASSERT_FALSE(prefs.IsDirty());
    walker->GetTransform().SetPosition({0, 0, 0});
    // After this frame the text is written but scene 5 is still active; the scene changes during
    // the next one.
    Frames(1);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Level Complete");
    Frames(1);
    EXPECT_EQ(t.app().GetActiveSceneIndex(), 6);
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(Triggers, ACheckpointInTheLastSceneIsRefusedWithOneErrorLine)
{
    Enter(12);
    walker->GetTransform().SetPosition({0, 0, 0});
    // The walker stays inside the trigger for several frames, yet the refusal may be logged only
    // once. Scene 12 would lead to 13, one past the end.
    Frames(3);
    EXPECT_EQ(t.app().GetActiveSceneIndex(), 12);
    size_t errors = 0;
    for (const LogLine& l : Log::Lines())
    {
        errors += l.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(Log::Contains("scene index 13 is not in the build order (0..12)", LogLevel::Error));
}

TEST_F(Triggers, AHintShowsWhileTheHeroIsInsideAndAgainOnTheNextVisit)
{
    GameObject& panel = Spawn({{"name", "Hint"}, {"active", false}}, {0, 0, 0});
    Spawn({{"name", "HintRegion"},
           {"components",
            {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {2, 3}}},
             {{"type", "TutorialForPlayer"}, {"TutorialHelperUI", "/Hint"}}}}},
          {0, 0, 0});
    // This body has no "Player" tag and sits inside the region from the start, so the panel must
    // stay closed. It is removed before the walker arrives.
    GameObject& stranger = Spawn({{"name", "Crate"},
                                  {"components",
                                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                    {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}},
                                 {0, 0, 0});
    Frames(2);
    EXPECT_FALSE(panel.ActiveSelf()) << "only the hero opens a hint";
    Object::Destroy(&stranger);
    Walker(-4.0f);
    Frames(1);
    // The region reaches 1 unit to each side and the walker 0.3 more, so 0 and 0.5 are inside
    // while 4 and -4 are far out.
    const bool shown[] = {true, false, true, false};
    const float at[] = {0.0f, 4.0f, 0.5f, -4.0f};
    for (int i = 0; i < 4; ++i)
    {
        MoveWalker(at[i]);
        EXPECT_EQ(panel.ActiveSelf(), shown[i]) << "at x " << at[i];
    }
}
