/*
 * Follows scene and prefab data from JSON text to live components: fields are set, references and
 * events wired, Awake run, and prefabs instantiated. The fixture registers two components under
 * the names the JSON uses, and tests write their files before loading them. Failure tests check
 * that the message names the file, object and member at fault, and that a failed load or
 * instantiate wakes nothing. Build and Instantiate throw a DataError, whereas Check returns its
 * errors in a list.
 */
#include "engine/data/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Event.h"
#include "engine/data/Prefab.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace
{

// Serves as the far end of references and events; calls shows how often an event reached it.
class Target : public Component
{
public:
    int calls = 0;
    void Ping() { ++calls; }
};

// Carries a wide mix of field kinds, so one scene can exercise number, text, colour, mask,
// reference, list, event and prefab parsing together.
class Wired : public Component
{
public:
    int32_t count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string label;
    Vector3 offset;
    Color tint;
    LayerMask mask;
    Ref<GameObject> other;
    Ref<Target> target;
    std::vector<int32_t> numbers;
    Event onThing;
    PrefabRef spawn;
    // What Awake saw: references must already be wired by then.
    bool otherWiredAtAwake = false;
    // Keeps what the reference looked like at this moment, since checking it after the load could
    // not tell early wiring from late. It stays false if Awake never runs or if other is empty.
    void Awake() override { otherWiredAtAwake = bool(other); }
};

class DataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unique per process and test, so parallel runs do not share or delete each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("eb-data-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "prefabs");
        // Tag and layer names in the scenes, such as Player and Ground, are resolved against these
        // settings.
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings", dir / "settings");
        registry = &InstallEngine(t.app(), {dir, std::nullopt});
        // Events in JSON name their method by this string; a name that is not registered, such as
        // Pong, fails the load.
        registry->Register<Target>("Target").Method("Ping", &Target::Ping);
        // The strings are the JSON member names. A member matching none of them is refused, which
        // is how a misspelt field gets caught.
        registry->Register<Wired>("Wired")
            .Field("count", &Wired::count)
            .Field("speed", &Wired::speed)
            .Field("flag", &Wired::flag)
            .Field("label", &Wired::label)
            .Field("offset", &Wired::offset)
            .Field("tint", &Wired::tint)
            .Field("mask", &Wired::mask)
            .Field("other", &Wired::other)
            .Field("target", &Wired::target)
            .Field("numbers", &Wired::numbers)
            .Field("onThing", &Wired::onThing)
            .Field("spawn", &Wired::spawn);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Creates or replaces a file below the test folder and returns its path. Subfolders are not
    // created here; prefabs works because SetUp made it. The temporary stream closes before the
    // return, so the text is on disk when a loader opens it.
    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    struct BadCase
    {
        const char* name;
        const char* scene;
        std::vector<std::string> mustMention;
    };
    /// Loading `c.scene` must fail with a message that mentions every word of `c.mustMention`.
    void ExpectLoadFails(const BadCase& c)
    {
        // Every case reuses this one name, which is why tables can expect bad.json in the message.
        std::filesystem::path file = Write("bad.json", c.scene);
        try
        {
            SceneLoader::Build(t.app(), file);
            // Reached only if Build returned normally. It records a failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": loaded without error";
        }
        catch (const DataError& e)
        {
            for (const std::string& word : c.mustMention)
            {
                EXPECT_NE(std::string(e.what()).find(word), std::string::npos)
                    << c.name << ": \"" << e.what() << "\" does not mention " << word;
            }
        }
    }

    testsupport::TestApp t;
    ComponentRegistry* registry = nullptr;
    std::filesystem::path dir;
};

// Hero refers to Stage/Door, which comes later in the file and is inactive, so references cannot
// be resolved while objects are still being read in order. The mask mixes a layer name with a
// plain number, and speed is written as a whole number for a float field.
const char* kGoodScene = R"({
  "name": "Good",
  "objects": [
    {"name": "Hero", "tag": "Player", "layer": "Player", "position": [1, 2],
     "components": [{"type": "Wired", "count": 7, "speed": 2, "flag": true, "label": "hi",
                     "offset": [0, 1, -10], "tint": "#ff000080", "mask": ["Ground", 10],
                     "other": "Stage/Door", "target": "Stage/Door", "numbers": [1, 2, 3],
                     "onThing": [{"target": "Stage/Door", "method": "Ping"}], "spawn": "Coin"}]},
    {"name": "Stage", "children": [{"name": "Door", "active": false, "components": [{"type": "Target"}]}]}
  ]
})";

} // namespace

TEST_F(DataTest, GoodSceneSetsEveryFieldAndWiresReferencesBeforeAwake)
{
    // Written before the scene is built, because the spawn member names this prefab.
    Write("prefabs/Coin.json", R"({"name": "Coin", "components": [{"type": "Target"}]})");
    SceneLoader::Build(t.app(), Write("good.json", kGoodScene));
    GameObject* hero = t.app().FindObject("Hero");
    ASSERT_NE(hero, nullptr);
    Wired* w = hero->GetComponent<Wired>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 7);
    EXPECT_FLOAT_EQ(w->speed, 2.0f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->label, "hi");
    EXPECT_EQ(w->offset, (Vector3{0, 1, -10}));
    EXPECT_FLOAT_EQ(w->tint.r, 1.0f);
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, or about 0.5 of 255.
    EXPECT_NEAR(w->tint.a, 128.0f / 255.0f, 1e-6);
    // The name Ground gives bit 9 and the number 10 gives bit 10, together 512 + 1024 = 1536.
    EXPECT_EQ(w->mask.value, (1u << 9) | (1u << 10));
    EXPECT_EQ(hero->GetLayer(), 8);
    EXPECT_TRUE(hero->CompareTag("Player"));
    // Build itself must have run Awake, as no frame is stepped in this test.
    EXPECT_TRUE(w->otherWiredAtAwake);
    EXPECT_EQ(w->target->GetGameObject().GetName(), "Door");
    EXPECT_EQ(w->numbers, (std::vector<int32_t>{1, 2, 3}));
    // Calls Ping on the Target found through the event's own wiring, then reads the count through
    // the separate target reference; both must have reached the same component.
    w->onThing.Invoke();
    EXPECT_EQ(w->target->calls, 1);
    ASSERT_TRUE(w->spawn);
    GameObject& coin = Instantiate(*w->spawn, {3, 4, 0}, Quaternion::Identity());
    EXPECT_EQ(coin.GetTransform().GetPosition(), (Vector3{3, 4, 0}));
    EXPECT_NE(coin.GetComponent<Target>(), nullptr);
}

TEST_F(DataTest, PrefabInstanceOverridesFieldsAndKeepsItsOwnReferencesInside)
{
    // Feet is looked up inside each instance. Two instances in one scene show that neither finds
    // the other's child.
    Write("prefabs/Hero.json",
          R"({"name": "Hero", "components": [{"type": "Wired", "count": 1, "other": "Feet"}],
                                    "children": [{"name": "Feet"}]})");
    // Overrides are keyed by component type and then by field. P1 replaces the count of 1 with 9,
    // and P2 keeps the prefab's value. The name given here replaces Hero, so paths start at P1 or
    // P2.
    SceneLoader::Build(t.app(), Write("s.json", R"({"objects": [
        {"prefab": "Hero", "name": "P1", "position": [5, 0], "overrides": {"Wired": {"count": 9}}},
        {"prefab": "Hero", "name": "P2"}]})"));
    Wired* p1 = t.app().FindObject("P1")->GetComponent<Wired>();
    Wired* p2 = t.app().FindObject("P2")->GetComponent<Wired>();
    EXPECT_EQ(p1->count, 9);
    EXPECT_EQ(p2->count, 1);
    EXPECT_EQ(p1->other->GetPath(), "P1/Feet");
    EXPECT_EQ(p2->other->GetPath(), "P2/Feet");
}

TEST_F(DataTest, InstantiateBuildsFromDataNotFromLiveState)
{
    Write("prefabs/Thing.json", R"({"name": "Thing", "components": [{"type": "Wired", "count": 3}]})");
    PrefabRef prefab = t.app().Get<Assets>()->Load<Prefab>("Thing");
    GameObject& a = Instantiate(*prefab, {}, Quaternion::Identity());
    // Changes only the live copy. If the prefab handed out shared state, the second instance would
    // show 100 instead of 3.
    a.GetComponent<Wired>()->count = 100;
    GameObject& b = Instantiate(*prefab, {}, Quaternion::Identity());
    EXPECT_EQ(b.GetComponent<Wired>()->count, 3);
}

TEST_F(DataTest, BadDataFailsNamingFileObjectAndName)
{
    // Each row breaks one thing and lists what the message must quote. The syntax row has its
    // doubled comma on the third line. The target row names an object that exists but has no
    // Target component. The value 4294967296 is 2^32, whose low 32 bits are 0, so cutting it would
    // load a harmless-looking zero.
    const BadCase cases[] = {
        {"syntax", "{\n\"objects\": [\n{\"name\": \"A\",,}]}", {"bad.json", "line 3", "not valid JSON"}},
        {"unknown component",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         {"bad.json", "A/B", "Nope"}},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired", "cuont": 1}]}]})",
         {"bad.json", "\"A\"", "cuont"}},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": "seven"}]}]})",
         {"bad.json", "\"A\"", "count", "integer"}},
        {"int out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired", "count": 4294967296}]}]})",
         {"count"}},
        {"missing object",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired", "other": "Ghost"}]}]})",
         {"\"A\"", "other", "Ghost"}},
        {"no such component there",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired", "target": "A"}]}]})",
         {"\"A\"", "target"}},
        {"missing method",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired",
            "onThing": [{"target": "B", "method": "Pong"}]}]}, {"name": "B", "components": [{"type": "Target"}]}]})",
         {"\"A\"", "onThing", "Pong"}},
        {"missing prefab", R"({"objects": [{"prefab": "Nowhere"}]})", {"bad.json", "Nowhere"}},
        {"unknown tag", R"({"objects": [{"name": "A", "tag": "Hero"}]})", {"\"A\"", "Hero"}},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", {"\"A\"", "Lava"}},
        {"unknown member", R"({"objects": [{"name": "A", "postion": [1, 2]}]})", {"\"A\"", "postion"}},
        {"not a scene", R"([1, 2, 3])", {"bad.json", "objects"}},
    };
    for (const BadCase& c : cases)
    {
        ExpectLoadFails(c);
    }
}

TEST_F(DataTest, CheckReportsEveryErrorAndLeavesNothingBehind)
{
    std::filesystem::path file = Write("bad.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Nope"}]},
        {"name": "B", "components": [{"type": "Wired", "count": true}]}]})");
    // Two faulty objects yield two errors, so checking goes on past the first, and the objects
    // made along the way must not remain in the active scene.
    SceneLoader::CheckResult r = SceneLoader::Check(t.app(), file);
    EXPECT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(t.app().GetActiveScene().ObjectCount(), 0u);

    SceneLoader::CheckResult ok =
        SceneLoader::Check(t.app(), Write("ok.json", R"({"objects": [{"name": "A"}]})"));
    EXPECT_TRUE(ok.errors.empty());
    // The summary does not adapt its plural, so a single object reads as "1 objects".
    EXPECT_NE(ok.summary.find("1 objects"), std::string::npos);
}

TEST_F(DataTest, FailedLoadRunsNoComponent)
{
    // A is valid and comes first, while B points at a missing object. Waking components one by one
    // as they are read would already have run A before B failed.
    std::filesystem::path file = Write("bad.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Wired"}]},
        {"name": "B", "components": [{"type": "Wired", "other": "Ghost"}]}]})");
    // The path is captured by value, so the stored builder does not depend on this local variable.
    t.app().SetSceneBuilder([file](App& a, int, Scene&) { SceneLoader::Build(a, file); }, 1);
    EXPECT_THROW(t.app().LoadSceneNow(0), DataError);
    for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
    {
        // Both objects in the file carry a Wired, so the pointer is used without a null check;
        // giving the scene an object without one would crash this loop.
        EXPECT_FALSE(o->GetComponent<Wired>()->otherWiredAtAwake);
    }
}

TEST_F(DataTest, AFailedInstantiateLeavesNothingBehindAndWakesNothing)
{
    // The two prefabs fail at different stages: Broken at an unknown component on a child, after
    // its root was described, and BadRef at a reference that finds nothing.
    Write("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Wired"}],
                                     "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})");
    Write("prefabs/BadRef.json",
          R"({"name": "BadRef", "components": [{"type": "Wired", "other": "Ghost"}]})");
    for (const char* name : {"Broken", "BadRef"})
    {
        PrefabRef prefab = t.app().Get<Assets>()->Load<Prefab>(name);
        EXPECT_THROW(Instantiate(*prefab, {}, Quaternion::Identity()), DataError) << name;
        // Checked straight after the throw, with no frame in between, so clean-up may not wait for
        // the next step.
        EXPECT_EQ(t.app().GetActiveScene().ObjectCount(), 0u) << name;
    }
    // Gives anything still queued by the failed attempts two frames to show itself.
    t.Step(2);
    EXPECT_EQ(t.app().GetActiveScene().ObjectCount(), 0u);
}

TEST_F(DataTest, PrefabStructureErrors)
{
    // The prefab lists itself as a child, so loading has to detect the cycle and report it instead
    // of nesting forever.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    // Valid by itself, which leaves the components member on the instance as the only mistake in
    // that row.
    Write("prefabs/Box.json", R"({"name": "Box", "components": [{"type": "Wired", "count": 1}]})");
    // The overrides and components members are empty in their rows, so their mere presence in the
    // wrong place is refused, whatever they contain.
    const BadCase cases[] = {
        {"self-containing prefab", R"({"objects": [{"prefab": "Loop"}]})", {"Loop", "contains itself"}},
        {"name is not text", R"({"objects": [{"name": 5}]})", {"bad.json", "name", "text"}},
        {"overrides on a plain object",
         R"({"objects": [{"name": "A", "overrides": {}}]})",
         {"\"A\"", "overrides"}},
        {"components on an instance", R"({"objects": [{"prefab": "Box", "components": []}]})", {"overrides"}},
        {"huge unsigned int",
         R"({"objects": [{"name": "A", "components": [{"type": "Wired",
            "count": 18446744073709551615}]}]})",
         {"count", "32-bit"}},
    };
    for (const BadCase& c : cases)
    {
        ExpectLoadFails(c);
    }
}

TEST_F(DataTest, APrefabInstanceMayAddChildren)
{
    // Box has no children of its own, so Lid can only come from the scene, attached under the
    // renamed instance.
    Write("prefabs/Box.json", R"({"name": "Box", "components": [{"type": "Wired", "count": 1}]})");
    SceneLoader::Build(t.app(), Write("s.json", R"({"objects": [
        {"prefab": "Box", "name": "Crate", "children": [{"name": "Lid", "components": [{"type": "Target"}]}]}]})"));
    EXPECT_NE(t.app().GetActiveScene().FindByPath("Crate/Lid"), nullptr);
}
