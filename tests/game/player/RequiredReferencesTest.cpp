/*
 * Checks that a component with an empty reference reports it once in the log, disables itself and
 * does not crash. Each case pairs a function that builds the component with the text of the
 * expected warning. A loop gives every case its own app and a fresh object, steps three frames and
 * then searches the log. In the second test exactly one reference of the tested component is
 * missing while the others are set.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/camera/CamFollow.h"
#include "game/player/CharacterController2D.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMovTarvix.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace
{

// Counts lines, not occurrences: a line that holds the text twice still adds one.
size_t LinesMentioning(const std::string& text)
{
    size_t n = 0;
    for (const LogLine& line : Log::Lines())
    {
        n += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

// The function returns the base type, so one table can hold cases for different components.
struct EmptyReferenceCase
{
    const char* name;
    std::function<Component&(GameObject&)> add; ///< adds the component with its references left empty
    const char* warning;                        ///< what the one warning names
};

// Each of these used to follow its empty reference on the first frame and crash.
TEST(RequiredReferences, AComponentWithAnEmptyReferenceWarnsOnceAndStaysIdle)
{
    const EmptyReferenceCase cases[] = {
        {"camera", [](GameObject& go) -> Component& { return go.AddComponent<game::CamFollow>(); },
         "CamFollow.Player is empty"},
        {"controller",
         [](GameObject& go) -> Component&
         {
             // With the body present, just the two references are missing. Both are named in a
             // single warning, so one line is expected and not two.
             go.AddComponent<Rigidbody2D>();
             return go.AddComponent<game::CharacterController2D>();
         },
         "CharacterController2D.m_GroundCheck, animator is empty"},
        {"controller without a body",
         [](GameObject& go) -> Component&
         {
             auto& c = go.AddComponent<game::CharacterController2D>();
             // The object itself serves as the ground check; what matters here is that the
             // reference is not empty, which leaves the body as the one thing missing.
             c.m_GroundCheck = &go;
             c.animator = &go.AddComponent<Animator>();
             return c;
         },
         "CharacterController2D.Rigidbody2D is empty"},
        {"movement", [](GameObject& go) -> Component& { return go.AddComponent<game::PlayerMovTarvix>(); },
         "PlayerMovTarvix.controller, animator is empty"},
        {"sword",
         [](GameObject& go) -> Component&
         {
             auto& a = go.AddComponent<game::PlayerAttack>();
             // Both flags are on so that the component has an attack to carry out; with them off,
             // the frames might never come near the empty reference.
             a.canAttack = true;
             a.attack = true;
             return a;
         },
         "PlayerAttack.attackPos is empty"},
    };
    for (const EmptyReferenceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case names its object "Hero", so the counts below hold only if the log has no
        // lines left from the case before.
        testsupport::GameApp t;
        GameObject& go = GameObject::Create("Hero");
        Component& component = c.add(go);
        // Three frames and not one, so that a warning repeated in each frame would be counted more
        // than once.
        t.Step(3, 0.02f);
        // The movement component calls this each step; once idle, a call must neither crash nor warn again.
        if (auto* controller = dynamic_cast<game::CharacterController2D*>(&component))
        {
            controller->Move(1.0f, true);
        }
        EXPECT_EQ(LinesMentioning(c.warning), 1u);
        // Counts by object instead of by text, which also catches an additional warning with
        // different wording.
        EXPECT_EQ(LinesMentioning("object \"Hero\": "), 1u);
        EXPECT_FALSE(component.IsEnabled());
    }
}

// The hooks test their references directly before asking the registry: one missing among others that are
// set must idle the component just the same.
TEST(RequiredReferences, OneEmptyReferenceAmongSetOnesIdlesTheComponent)
{
    const EmptyReferenceCase cases[] = {
        {"controller without a ground check",
         [](GameObject& go) -> Component&
         {
             go.AddComponent<Rigidbody2D>();
             auto& c = go.AddComponent<game::CharacterController2D>();
             c.animator = &go.AddComponent<Animator>();
             return c;
         },
         "CharacterController2D.m_GroundCheck is empty"},
        {"controller without an animator",
         [](GameObject& go) -> Component&
         {
             go.AddComponent<Rigidbody2D>();
             auto& c = go.AddComponent<game::CharacterController2D>();
             c.m_GroundCheck = &go;
             return c;
         },
         "CharacterController2D.animator is empty"},
        {"movement without a controller",
         [](GameObject& go) -> Component&
         {
             auto& m = go.AddComponent<game::PlayerMovTarvix>();
             m.animator = &go.AddComponent<Animator>();
             return m;
         },
         "PlayerMovTarvix.controller is empty"},
        {"movement without an animator",
         [](GameObject& go) -> Component&
         {
             go.AddComponent<Rigidbody2D>();
             auto& m = go.AddComponent<game::PlayerMovTarvix>();
             // This controller lacks its own ground check and animator, so it warns as well. That
             // is why this test counts the expected text and not all lines about the object.
             m.controller = &go.AddComponent<game::CharacterController2D>();
             return m;
         },
         "PlayerMovTarvix.animator is empty"},
    };
    for (const EmptyReferenceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::GameApp t;
        GameObject& go = GameObject::Create("Hero");
        Component& component = c.add(go);
        t.Step(3, 0.02f);
        EXPECT_EQ(LinesMentioning(c.warning), 1u);
        // A warning alone is not enough: the component must also have switched itself off, even
        // though its other references are usable.
        EXPECT_FALSE(component.IsEnabled());
    }
}

} // namespace
