/*
 * Pins down which component hooks run, in which order and in which frame, through creation,
 * activation, destruction and fixed time steps. Recorder writes its hook calls as "id:Hook" into
 * one shared list, and most tests step the app and compare that list with the expected one. Tests
 * that care only about later frames run a first frame and then clear the list. Frames of zero
 * length are used where fixed steps would only clutter the result.
 */
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace
{

// Shared by all recorders, so the order between different objects can be seen. It outlives a
// single test and has to be cleared before the next one.
std::vector<std::string> g_calls;

class Recorder : public Component
{
public:
    std::string id = "r";
    // Runs after the recorder has logged its own Update, so whatever it causes is listed after
    // that entry.
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { g_calls.push_back(id + ":Awake"); }
    void OnEnable() override { g_calls.push_back(id + ":OnEnable"); }
    void Start() override { g_calls.push_back(id + ":Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ":Fixed"); }
    void Update() override
    {
        g_calls.push_back(id + ":Update");
        if (onUpdate)
        {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { g_calls.push_back(id + ":Late"); }
    void OnDisable() override { g_calls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ":OnDestroy"); }
};

class UpdateOnly : public Component
{
public:
    void Update() override {}
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }
    testsupport::TestApp t;
};

// Creates an object with a recorder and gives both the same id.
Recorder& Make(const std::string& id, GameObject* parent = nullptr)
{
    GameObject& go = GameObject::Create(id, parent);
    Recorder& r = go.AddComponent<Recorder>();
    r.id = id;
    // Awake/OnEnable ran inside AddComponent with the default id; rename them for readability.
    for (auto& c : g_calls)
    {
        // A prefix test: rfind starting at position 0 can match only there. With id "a", "r:Awake"
        // keeps its tail ":Awake" and becomes "a:Awake", while entries of recorders named earlier
        // stay as they are.
        if (c.rfind("r:", 0) == 0)
        {
            c = id + c.substr(1);
        }
    }
    return r;
}

} // namespace

TEST(HookMask, OnlyOverriddenHooksAreVisited)
{
    EXPECT_EQ(Component::HookMaskOf<UpdateOnly>(), uint32_t(kHookUpdate));
    // Recorder overrides more hooks than these, but the mask holds only the ones run frame by
    // frame. Awake, Start and the enable, disable and destroy hooks do not show up in it.
    EXPECT_EQ(Component::HookMaskOf<Recorder>(), uint32_t(kHookUpdate | kHookFixedUpdate | kHookLateUpdate));
}

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeAnyHookAndInFrameOrder)
{
    Make("a");
    t.Step(1, 0.02f); // exactly one fixed step
    std::vector<std::string> expected = {"a:Awake", "a:OnEnable", "a:Start", "a:Fixed", "a:Update", "a:Late"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsBeforeItsFirstLateUpdate)
{
    Recorder& a = Make("a");
    t.Step(1, 0.0f);
    g_calls.clear();
    a.onUpdate = [](Recorder& self)
    {
        // One use only, otherwise another "b" would be made on each further update.
        self.onUpdate = nullptr;
        Make("b");
    };
    t.Step(1, 0.0f);
    // Created in the middle of the update pass, b gets no Update in this frame, but its Start
    // still comes before its first LateUpdate.
    std::vector<std::string> expected = {"a:Update", "b:Awake", "b:OnEnable", "b:Start", "a:Late", "b:Late"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, DestroyDuringFrameTakesEffectAtItsEnd)
{
    Recorder& a = Make("a");
    Make("b");
    // Refers to the untouched holder object, not to b. It must still be set at the end, which
    // shows that destroying b leaves other objects alone.
    Ref<GameObject> bRef(&GameObject::Create("holder"));
    t.Step(1, 0.0f);
    g_calls.clear();
    GameObject* b = t.app().FindObject("b");
    a.onUpdate = [b](Recorder& self)
    {
        self.onUpdate = nullptr;
        Object::Destroy(b);
    };
    // The raw pointer dangles once the frame ends, while the Ref turns empty and can still be
    // tested.
    Ref<GameObject> ref(b);
    t.Step(1, 0.0f);
    // b still runs its hooks in the frame of the request, then goes at the end of the frame.
    std::vector<std::string> expected = {"a:Update", "b:Update",    "a:Late",
                                         "b:Late",   "b:OnDisable", "b:OnDestroy"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.app().FindObject("b"), nullptr);
    EXPECT_TRUE(bRef);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndEmptiesTheirRefs)
{
    Recorder& parent = Make("p");
    Recorder& child = Make("c", &parent.GetGameObject());
    Ref<Recorder> childRef(&child);
    Ref<GameObject> childObject(&child.GetGameObject());
    // Only the parent is named in the request; both refs watch the child.
    Object::Destroy(&parent.GetGameObject());
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    t.Step(1, 0.0f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childObject);
    EXPECT_TRUE(t.app().GetActiveScene().GetAllObjects().empty());
}

TEST_F(LifecycleTest, DestroyingOnlyAComponentKeepsTheObject)
{
    Recorder& a = Make("a");
    GameObject& go = a.GetGameObject();
    Ref<Recorder> ref(&a);
    Object::Destroy(&a);
    t.Step(1, 0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(t.app().FindObject("a"), &go);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTimeAndAnEarlierRequestWins)
{
    GameObject& early = GameObject::Create("early");
    GameObject& late = GameObject::Create("late");
    Ref<GameObject> earlyRef(&early);
    Ref<GameObject> lateRef(&late);
    Object::Destroy(&early, 0.25f);
    Object::Destroy(&early, 5.0f); // must not postpone
    Object::Destroy(&late, 0.5f);
    t.Step(12, 0.02f); // 0.24 s
    EXPECT_TRUE(earlyRef);
    t.Step(1, 0.02f); // 0.26 s
    EXPECT_FALSE(earlyRef);
    EXPECT_TRUE(lateRef);
    Time::SetTimeScale(0.0f);
    // Two seconds of frame time pass here, far more than the 0.24 s that late still has to wait.
    t.Step(100, 0.02f);
    EXPECT_TRUE(lateRef) << "paused game time does not run delayed destruction down";
    Time::SetTimeScale(1.0f);
    // Game time goes on from 0.26 s and reaches 0.52 s, past the 0.5 s limit.
    t.Step(13, 0.02f);
    EXPECT_FALSE(lateRef);
}

TEST_F(LifecycleTest, DeactivationStopsHooksAndReactivationResumesWithoutSecondStart)
{
    Recorder& a = Make("a");
    t.Step(1, 0.0f);
    a.GetGameObject().SetActive(false);
    // A frame spent inactive adds nothing to the list.
    t.Step(1, 0.0f);
    a.GetGameObject().SetActive(true);
    t.Step(1, 0.0f);
    std::vector<std::string> expected = {"a:Awake",     "a:OnEnable", "a:Start",  "a:Update", "a:Late",
                                         "a:OnDisable", "a:OnEnable", "a:Update", "a:Late"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnFirstActivation)
{
    GameObject& panel = GameObject::Create("panel");
    panel.SetActive(false);
    // On an inactive object Awake is held back, so the id can be set before the first hook logs it
    // and no renaming is needed.
    Recorder& r = panel.AddComponent<Recorder>();
    r.id = "x";
    t.Step(1, 0.0f);
    EXPECT_TRUE(g_calls.empty());
    panel.SetActive(true);
    t.Step(1, 0.0f);
    std::vector<std::string> expected = {"x:Awake", "x:OnEnable", "x:Start", "x:Update", "x:Late"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, InactiveParentHidesChildFromFindAndHooks)
{
    Recorder& parent = Make("p");
    Make("c", &parent.GetGameObject());
    t.Step(1, 0.0f);
    g_calls.clear();
    parent.GetGameObject().SetActive(false);
    // The child's own active flag was not touched; the search skips it because its parent is
    // inactive.
    EXPECT_EQ(t.app().FindObject("c"), nullptr);
    t.Step(1, 0.0f);
    // The child is told as well, since its effective state changed, and the parent comes first.
    std::vector<std::string> expected = {"p:OnDisable", "c:OnDisable"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorAndTheClamp)
{
    Make("a");
    // A fixed step is 0.02 s long, so 0.05 s holds two and leaves a remainder for the next frame.
    t.Step(1, 0.05f); // two fixed steps, 0.01 carried
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:Fixed"), 2);
    g_calls.clear();
    t.Step(1, 0.01f); // carried 0.01 + 0.01 = one more
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:Fixed"), 1);
    g_calls.clear();
    // Nothing is carried in from the frame before, so the clamped 0.25 s gives 12 steps of 0.02 s
    // and leaves 0.01 s over.
    t.Step(1, 10.0f); // a stall is clamped to 0.25 s: 12 steps, not 500
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:Fixed"), 12);
    g_calls.clear();
    Time::SetTimeScale(0.0f);
    // A time scale of zero feeds nothing to the fixed steps, yet Update still runs once a frame.
    t.Step(10, 0.02f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:Fixed"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:Update"), 10);
}
