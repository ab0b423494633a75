/*
 * Covers scene loading, object lookup and the random number range. A test registers a builder that
 * fills a scene when it is loaded, then asks for loads and checks which objects remain.
 * LoadSceneNow takes effect at once, whereas LoadScene and LoadSceneFile leave a pending request
 * that the next Step carries out. Refs are used to watch objects that a load destroys.
 */
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Makes its object persistent from Awake, which on an active object has already run when
// AddComponent returns.
class Keeper : public Component
{
public:
    void Awake() override { GetGameObject().DontDestroyOnLoad(); }
};
} // namespace

TEST(Scenes, LoadHappensNextFrameAndKeepsOnlyPersistentObjects)
{
    testsupport::TestApp t;
    int built = 0;
    t.app().SetSceneBuilder(
        [&](App&, int index, Scene&)
        {
            ++built;
            GameObject::Create("scene" + std::to_string(index));
        },
        3);
    t.app().LoadSceneNow(0);
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Keeper>();
    // Has no Keeper of its own; it can survive the load only through its parent.
    GameObject::Create("child", &keeper);
    Ref<GameObject> scene0(t.app().FindObject("scene0"));

    t.app().LoadScene(1);
    EXPECT_EQ(t.app().GetActiveSceneIndex(), 0) << "a load waits for the next frame";
    t.Step(1);
    EXPECT_EQ(t.app().GetActiveSceneIndex(), 1);
    EXPECT_FALSE(scene0);
    EXPECT_NE(t.app().FindObject("scene1"), nullptr);
    EXPECT_NE(t.app().FindObject("keeper"), nullptr);
    EXPECT_NE(t.app().FindObject("child"), nullptr) << "children travel with their persistent root";
    // One build for scene 0 and one for scene 1: the deferred request ran its builder once.
    EXPECT_EQ(built, 2);
}

TEST(Scenes, SceneFileLoadWaitsForTheNextFrameAndIsOutsideTheBuildOrder)
{
    testsupport::TestApp t;
    // The build order has a single scene, so 0 is the only valid index in it.
    t.app().SetSceneBuilder([](App&, int, Scene&) { GameObject::Create("indexed"); }, 1);
    std::vector<std::string> files;
    t.app().SetSceneFileBuilder(
        [&](App&, const std::filesystem::path& file, Scene&)
        {
            files.push_back(file.string());
            GameObject::Create("fromFile");
        });
    t.app().LoadSceneNow(0);
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Keeper>();

    t.app().LoadSceneFile("some/where/Gallery.json");
    EXPECT_TRUE(t.app().IsSceneLoadPending());
    EXPECT_EQ(t.app().GetActiveSceneIndex(), 0) << "a load waits for the next frame";
    t.Step(1);
    // A scene loaded from a file has no place in the build order and reports -1. Its name is the
    // file name without folder and extension.
    EXPECT_EQ(t.app().GetActiveSceneIndex(), -1);
    EXPECT_EQ(t.app().GetActiveScene().GetName(), "Gallery");
    EXPECT_EQ(files, std::vector<std::string>{"some/where/Gallery.json"});
    EXPECT_EQ(t.app().FindObject("indexed"), nullptr);
    EXPECT_NE(t.app().FindObject("fromFile"), nullptr);
    EXPECT_NE(t.app().FindObject("keeper"), nullptr);

    // Its index, -1, reloads it (a restart button asks by index).
    Ref<GameObject> first(t.app().FindObject("fromFile"));
    // While a file scene is active, -1 is accepted and runs the file builder again with the same
    // path.
    t.app().LoadScene(t.app().GetActiveSceneIndex());
    t.Step(1);
    EXPECT_FALSE(first);
    EXPECT_NE(t.app().FindObject("fromFile"), nullptr);
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files.back(), "some/where/Gallery.json");

    // The later request wins: an index asked for after a file replaces it.
    t.app().LoadSceneFile("Other.json");
    t.app().LoadScene(0);
    t.Step(1);
    EXPECT_EQ(t.app().GetActiveSceneIndex(), 0);
    // Still two: the replaced request for the other file never reached the builder.
    EXPECT_EQ(files.size(), 2u);
    // Back in the build order, -1 is refused again.
    t.app().LoadScene(-1);
    EXPECT_FALSE(t.app().IsSceneLoadPending());
}

TEST(Scenes, OutOfRangeLoadIsRefusedWithAnError)
{
    testsupport::TestApp t;
    t.app().SetSceneBuilder([](App&, int, Scene&) {}, 2);
    // With two scenes the valid indices are 0 and 1. A refused request leaves nothing pending and
    // logs one error.
    t.app().LoadScene(7);
    EXPECT_FALSE(t.app().IsSceneLoadPending());
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
}

TEST(Scenes, FindByNameTagAndPath)
{
    testsupport::TestApp t;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& hud = GameObject::Create("HUD", &canvas);
    GameObject& heart = GameObject::Create("Heart1", &hud);
    heart.SetTag("Player");
    EXPECT_EQ(t.app().GetActiveScene().FindByPath("Canvas/HUD/Heart1"), &heart);
    EXPECT_EQ(t.app().GetActiveScene().FindByPath("Canvas/Nope"), nullptr);
    EXPECT_EQ(t.app().FindWithTag("Player"), &heart);
    EXPECT_EQ(heart.GetPath(), "Canvas/HUD/Heart1");
    // The tagged object stays active itself but is now hidden by its parent, which is enough for
    // the tag search to pass over it.
    hud.SetActive(false);
    EXPECT_EQ(t.app().FindWithTag("Player"), nullptr);
    EXPECT_EQ(t.app().GetActiveScene().FindByPath("Canvas/HUD/Heart1"), &heart)
        << "paths see inactive objects";
}

TEST(RandomRange, ExclusiveUpperBoundAndSeededRepeatability)
{
    testsupport::TestApp t;
    Random::Seed(42);
    std::vector<int> first;
    bool sawZero = false;
    bool sawTwo = false;
    for (int i = 0; i < 300; ++i)
    {
        // The upper bound is left out, so the possible values are 0, 1 and 2. The two flags make
        // sure that both ends do turn up.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawZero |= v == 0;
        sawTwo |= v == 2;
        first.push_back(v);
    }
    EXPECT_TRUE(sawZero && sawTwo);
    // The same seed has to restart the same sequence, so the draws are compared one by one in
    // their first order.
    Random::Seed(42);
    for (int expected : first)
    {
        EXPECT_EQ(Random::Range(0, 3), expected);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
