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

std::vector<std::string> g_starts;

class Starter : public Component
{
public:
    std::string id;
    std::function<void()> onStart;
    void Start() override
    {
        g_starts.push_back(id);
        if (onStart)
        {
            onStart();
        }
    }
};

Starter& Make(const std::string& id, bool active, bool enabled = true)
{
    GameObject& go = GameObject::Create(id);
    go.SetActive(active);
    Starter& s = go.AddComponent<Starter>();
    s.id = id;
    s.SetEnabled(enabled);
    return s;
}

// Components that cannot start yet (inactive object, disabled) wait outside the start queue; whenever
// they become able to, they start in the order they were created, as if they had waited in it.
TEST(StartQueue, WaitingComponentsStartInCreationOrderWhateverOrderTheyWake)
{
    testsupport::TestApp t;
    g_starts.clear();
    Starter& a = Make("a", false);
    Starter& b = Make("b", true, false);
    Starter& c = Make("c", false);
    Make("d", true);
    t.Step(3);
    EXPECT_EQ(g_starts, (std::vector<std::string>{"d"}));

    c.GetGameObject().SetActive(true);
    b.SetEnabled(true);
    a.GetGameObject().SetActive(true);
    t.Step();
    EXPECT_EQ(g_starts, (std::vector<std::string>{"d", "a", "b", "c"}));
    t.Step(2);
    EXPECT_EQ(g_starts.size(), 4u) << "each starts once";
}

// A start that wakes a waiting component: one created later starts in the same pass, one created earlier
// (already passed over) in the next, before any hook of that frame.
TEST(StartQueue, AStartThatWakesAnotherComponent)
{
    testsupport::TestApp t;
    g_starts.clear();
    Starter& early = Make("early", false);
    Starter& waker = Make("waker", true);
    Starter& late = Make("late", false);
    waker.onStart = [&]
    {
        early.GetGameObject().SetActive(true);
        late.GetGameObject().SetActive(true);
    };
    t.Step();
    EXPECT_EQ(g_starts, (std::vector<std::string>{"waker", "late", "early"}));
}

} // namespace
