// Hooks that change the very thing that is calling them: the frame must stay consistent and safe.
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace
{

// Forwards three lifecycle hooks to callbacks that a test sets, so that a hook can change its own
// object while the engine is still calling it. An unset callback is skipped, since calling an
// empty std::function throws. A callback set after AddComponent on an active object misses that
// object's first OnEnable.
class Hooked : public Component
{
public:
    std::function<void(Hooked&)> onEnable, onDisable, onDestroy;
    // Raised by Update and by Forever alike, so zero means that neither has run.
    int updates = 0;
    void OnEnable() override
    {
        if (onEnable)
        {
            onEnable(*this);
        }
    }
    void OnDisable() override
    {
        if (onDisable)
        {
            onDisable(*this);
        }
    }
    void OnDestroy() override
    {
        if (onDestroy)
        {
            onDestroy(*this);
        }
    }
    void Update() override { ++updates; }
    // Counts only after a wait, so starting it leaves updates unchanged and a later rise means it
    // was resumed.
    Routine Forever()
    {
        for (;;)
        {
            co_await NextFrame();
            ++updates;
        }
    }
};

class Plain : public Component
{
public:
    void Update() override {}
};

} // namespace

TEST(HookReentry, TwoComponentsOfOneObjectDestroyedInOneFrame)
{
    testsupport::TestApp t;
    GameObject& o = GameObject::Create("o");
    Component& a = o.AddComponent<Plain>();
    Component& b = o.AddComponent<Hooked>();
    Object::Destroy(&a);
    Object::Destroy(&b);
    t.Step(2);
    EXPECT_TRUE(o.GetAllComponents().empty());
}

TEST(HookReentry, AnOnEnableThatDeactivatesItsObjectLeavesTheWholeTreeInactive)
{
    testsupport::TestApp t;
    GameObject& parent = GameObject::Create("p");
    // Switched off before the component is added, so the first OnEnable waits until the callback
    // is in place.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("c", &parent);
    Hooked& h = parent.AddComponent<Hooked>();
    h.onEnable = [](Hooked& self)
    {
        self.GetGameObject().SetActive(false);
    };
    // The hook calls SetActive(false) while this SetActive(true) is still at work. The inner call
    // has to win for the child as well, or the child would stay active under an inactive parent.
    parent.SetActive(true);
    EXPECT_FALSE(parent.ActiveInHierarchy());
    EXPECT_FALSE(child.ActiveInHierarchy());
    t.Step(1);
    EXPECT_EQ(h.updates, 0);
}

TEST(HookReentry, AnOnDisableThatReactivatesItsObjectLeavesItActive)
{
    testsupport::TestApp t;
    GameObject& o = GameObject::Create("o");
    Hooked& h = o.AddComponent<Hooked>();
    h.onDisable = [](Hooked& self)
    {
        // Cleared first, so a later disable is not turned back into an activation.
        self.onDisable = nullptr;
        self.GetGameObject().SetActive(true);
    };
    t.Step(1);
    o.SetActive(false);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_TRUE(o.ActiveInHierarchy());
    t.Step(1);
    // One update before the deactivation and one after it.
    EXPECT_EQ(h.updates, 2);
}

TEST(HookReentry, WhatADestructionHookAddsToADyingObjectGoesWithIt)
{
    testsupport::TestApp t;
    GameObject& o = GameObject::Create("o");
    Hooked& h = o.AddComponent<Hooked>();
    h.onDestroy = [](Hooked& self)
    {
        self.GetGameObject().AddComponent<Plain>();
        GameObject::Create("late child", &self.GetGameObject());
    };
    // The request is carried out within Step, so the hook adds its component and child while the
    // object is already being destroyed.
    Object::Destroy(&o);
    t.Step(3); // under ASan a component left in the frame lists would be a use after free here
    EXPECT_EQ(t.app().GetActiveScene().ObjectCount(), 0u);
}

TEST(HookReentry, ParentingIntoAnotherSceneMovesTheChildThere)
{
    testsupport::TestApp t;
    t.app().SetSceneBuilder([](App&, int, Scene&) { GameObject::Create("level object"); }, 2);
    t.app().LoadSceneNow(0);
    GameObject& keeper = GameObject::Create("keeper");
    keeper.DontDestroyOnLoad();
    GameObject* levelObject = t.app().FindObject("level object");
    // Parenting overrides the earlier DontDestroyOnLoad: the child takes on the scene of its new
    // parent.
    keeper.GetTransform().SetParent(&levelObject->GetTransform());
    EXPECT_EQ(keeper.GetScene(), &t.app().GetActiveScene());
    Ref<GameObject> keeperRef(&keeper);
    t.app().LoadSceneNow(1);
    EXPECT_FALSE(keeperRef) << "it lives and dies with its parent's scene";
}

TEST(HookReentry, KeepingAChildAcrossLoadsDetachesItFromItsParent)
{
    testsupport::TestApp t;
    t.app().SetSceneBuilder([](App&, int, Scene&) {}, 2);
    t.app().LoadSceneNow(0);
    GameObject& group = GameObject::Create("group");
    GameObject& sibling = GameObject::Create("sibling", &group);
    GameObject& holder = GameObject::Create("holder", &group);
    holder.DontDestroyOnLoad();
    Ref<GameObject> siblingRef(&sibling);
    t.app().LoadSceneNow(1);
    EXPECT_FALSE(siblingRef);
    EXPECT_NE(t.app().FindObject("holder"), nullptr);
    // The group went with its scene, so a parent link kept here would point at a destroyed object.
    EXPECT_EQ(holder.GetParent(), nullptr);
}

TEST(HookReentry, ARoutineStartedOnAnInactiveObjectDoesNotRun)
{
    testsupport::TestApp t;
    GameObject& o = GameObject::Create("o");
    Hooked& h = o.AddComponent<Hooked>();
    o.SetActive(false);
    h.StartRoutine(h.Forever());
    t.Step(5);
    EXPECT_EQ(h.updates, 0);
    // The routine is not merely suspended: nothing is kept that a later activation could resume.
    EXPECT_EQ(h.RunningRoutineCount(), 0u);
}
