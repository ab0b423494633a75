/*
 * Covers a sprite renderer's world bounds, the log of colour and material changes, and loading the
 * component from scene data. Bounds are read straight after the setters, without stepping a frame.
 * Changes made by code reach the app's RenderRecorder, which tests query by object path and frame
 * number, while values set by scene loading must leave no record. Faulty scene data has to fail
 * with a DataError that names the object as well as the offending field or value.
 */
#include "RenderFixture.h"

#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/render/RenderRecorder.h"
#include "engine/render/SpriteRenderer.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::HasSubstr;

namespace rendertest
{
namespace
{

class SpriteRendererTest : public RenderFixture
{
protected:
    SpriteRef Load(const std::string& name) { return app().Get<Assets>()->Load<Sprite>(name); }
};

// Compares with a small absolute tolerance because rotated corners come out of floating-point
// trigonometry and need not land exactly on round numbers.
void ExpectBounds(const Aabb2D& b, Vector2 min, Vector2 max, const std::string& label)
{
    EXPECT_NEAR(b.min.x, min.x, 1e-5f) << label;
    EXPECT_NEAR(b.min.y, min.y, 1e-5f) << label;
    EXPECT_NEAR(b.max.x, max.x, 1e-5f) << label;
    EXPECT_NEAR(b.max.y, max.y, 1e-5f) << label;
}

TEST_F(SpriteRendererTest, BoundsFollowPivotFlipsAndTheWorldTransform)
{
    // "test/idle_0" is 1 x 1 world units standing on its bottom middle; "test/wide" is 2 x 0.5 hanging
    // from its top-left corner.
    struct Case
    {
        const char* label;
        const char* sprite;
        Vector3 position;
        Vector3 rotation;
        Vector3 scale;
        bool flipX, flipY;
        Vector2 min, max;
    };
    // Worked by hand from the pivot: idle_0 at (2, 3) spans x 2 - 0.5 to 2 + 0.5 and y 3 to 4, and
    // flipY turns the y range into 2 to 3. The wide sprite spans x 2 to 4 and y 2.5 to 3. Scale
    // (2, 3) makes it 4 by 1.5, giving x up to 6 and y down to 1.5. A quarter turn about z sends
    // its 2 units of width upwards and its 0.5 of height to the right, hence (2, 3) to (2.5, 5).
    const Case cases[] = {
        {"pivot bottom middle", "test/idle_0", {2, 3, 0}, {}, {1, 1, 1}, false, false, {1.5f, 3}, {2.5f, 4}},
        {"flipY hangs below the pivot",
         "test/idle_0",
         {2, 3, 0},
         {},
         {1, 1, 1},
         false,
         true,
         {1.5f, 2},
         {2.5f, 3}},
        {"pivot top left", "test/wide", {2, 3, 0}, {}, {1, 1, 1}, false, false, {2, 2.5f}, {4, 3}},
        {"flipX mirrors about the pivot",
         "test/wide",
         {2, 3, 0},
         {},
         {1, 1, 1},
         true,
         false,
         {0, 2.5f},
         {2, 3}},
        {"half turn about y mirrors",
         "test/wide",
         {2, 3, 0},
         {0, 180, 0},
         {1, 1, 1},
         false,
         false,
         {0, 2.5f},
         {2, 3}},
        {"half turn and flipX cancel",
         "test/wide",
         {2, 3, 0},
         {0, 180, 0},
         {1, 1, 1},
         true,
         false,
         {2, 2.5f},
         {4, 3}},
        {"scale", "test/wide", {2, 3, 0}, {}, {2, 3, 1}, false, false, {2, 1.5f}, {6, 3}},
        {"quarter turn about z",
         "test/wide",
         {2, 3, 0},
         {0, 0, 90},
         {1, 1, 1},
         false,
         false,
         {2, 3},
         {2.5f, 5}},
    };
    for (const Case& c : cases)
    {
        // A new object per case keeps the flips and transform of one case out of the next.
        GameObject& go = GameObject::Create(c.label);
        go.GetTransform().SetPosition(c.position);
        go.GetTransform().SetEulerAngles(c.rotation);
        go.GetTransform().SetLocalScale(c.scale);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Load(c.sprite));
        r.SetFlipX(c.flipX);
        r.SetFlipY(c.flipY);
        // No frame is stepped between the setters and this call, so the bounds must already
        // reflect the new sprite, flips and transform.
        ExpectBounds(r.GetBounds(), c.min, c.max, c.label);
    }
}

TEST_F(SpriteRendererTest, BoundsOfAChildOfAMirroredParent)
{
    // The half turn about y points the parent's x axis to the left, so the child's local x of 1
    // lands at 10 - 1 = 9. The sprite's 2 units of width then run from 9 down to 7, while y keeps
    // its -0.5 to 0.
    GameObject& parent = GameObject::Create("Enemy");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 180, 0});
    GameObject& child = GameObject::Create("Body", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& r = child.AddComponent<SpriteRenderer>();
    r.SetSprite(Load("test/wide"));
    ExpectBounds(r.GetBounds(), {7, -0.5f}, {9, 0},
                 "child of a turned parent stands and extends to the left");

    // Clearing the sprite leaves bounds whose min and max coincide, so callers still get the
    // object's world position instead of a box at the origin.
    r.SetSprite(nullptr);
    ExpectBounds(r.GetBounds(), {9, 0}, {9, 0}, "no sprite: an empty box at the position");
}

/// Turns its renderer red in one chosen frame and sets the red-flash material in another, the way game
/// code flashes a sprite from its per-frame hook.
class Flasher : public Component
{
public:
    // Frame numbers as counted by Time::FrameCount; the test sets both before it steps.
    uint64_t redFrame = 0;
    uint64_t materialFrame = 0;
    void Update() override
    {
        // Used without a null check, so a SpriteRenderer has to sit on the same object.
        auto* r = GetComponent<SpriteRenderer>();
        if (Time::FrameCount() == redFrame)
        {
            r->SetColor({1, 0, 0, 1});
        }
        if (Time::FrameCount() == materialFrame)
        {
            // Two changes in one frame, on purpose: the recorder has to keep both in order, while
            // a query for the frame answers with the later one.
            r->SetMaterial(Material::Find("RedFlash"));
            r->SetMaterial(nullptr);
        }
    }
};

TEST_F(SpriteRendererTest, RecorderAnswersWhatWasAskedOfWhichSpriteInWhichFrame)
{
    GameObject& player = GameObject::Create("Player");
    GameObject& body = GameObject::Create("Body", &player);
    auto& r = body.AddComponent<SpriteRenderer>();
    auto& f = body.AddComponent<Flasher>();
    f.redFrame = 3;
    f.materialFrame = 5;
    // A second renderer with a change of its own, to show that queries for one path do not pick up
    // another object's records.
    GameObject::Create("Other").AddComponent<SpriteRenderer>().SetColor({0, 1, 0, 1});
    // Six steps are enough to pass both frame 3 and frame 5, where Flasher acts.
    t.Step(6);

    const RenderRecorder& rec = *app().Get<RenderRecorder>();
    // Objects are addressed by their path from the root, and the answer is an empty optional for a
    // frame in which nothing was set.
    const auto red = rec.ColorSetIn("Player/Body", 3);
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(*red, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(rec.ColorSetIn("Player/Body", 2).has_value());
    EXPECT_FALSE(rec.ColorSetIn("Player/Body", 4).has_value());
    EXPECT_EQ(rec.MaterialSetIn("Player/Body", 5), std::optional<std::string>("Default"))
        << "the last change of the frame; null falls back to the default material";
    EXPECT_EQ(r.GetMaterial(), Material::Default());

    // The order is the red colour of frame 3, then RedFlash and Default of frame 5, which puts
    // RedFlash at index 1.
    const auto all = rec.RecordsFor("Player/Body");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].kind, RenderRecord::Kind::Material);
    EXPECT_EQ(all[1].material, "RedFlash");
    EXPECT_EQ(all[1].frame, 5u);
    EXPECT_EQ(rec.RecordsFor("Other").size(), 1u);
}

TEST_F(SpriteRendererTest, RecorderKeepsOnlyTheNewestRecordsAndCanBeSwitchedOff)
{
    auto& r = GameObject::Create("Spinner").AddComponent<SpriteRenderer>();
    RenderRecorder& rec = *app().Get<RenderRecorder>();
    // Overfills the recorder by ten, so the size has to stop at the limit. The last i is
    // kMaxRecords + 9, and the newest record must carry that change's red value.
    for (size_t i = 0; i < RenderRecorder::kMaxRecords + 10; ++i)
    {
        r.SetColor({float(i % 2), 0, 0, 1});
    }
    EXPECT_EQ(rec.Records().size(), RenderRecorder::kMaxRecords);
    EXPECT_EQ(rec.Records().back().color.r, float((RenderRecorder::kMaxRecords + 9) % 2));

    // The log is emptied first, so the check for no records below depends only on recording being
    // off.
    rec.Clear();
    rec.SetRecording(false);
    r.SetColor({0, 0, 1, 1});
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_EQ(r.GetColor(), (Color{0, 0, 1, 1})) << "the renderer changes whether or not anyone records";
}

TEST_F(SpriteRendererTest, SceneDataSetsEveryField)
{
    // Hero gives each field a value that differs from the defaults checked on Plain, so a field
    // the loader skipped would show up.
    LoadScene(R"({"objects": [
        {"name": "Hero", "components": [{"type": "SpriteRenderer", "sprite": "test/idle_1", "color": "#ff000080",
          "material": "WhiteFlash", "flipX": true, "flipY": true, "sortingOrder": 7, "sortingLayer": "Front"}]},
        {"name": "Plain", "components": [{"type": "SpriteRenderer", "enabled": false}]}
    ]})");
    auto* hero = Find("Hero").GetComponent<SpriteRenderer>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetSprite()->name, "test/idle_1");
    EXPECT_FLOAT_EQ(hero->GetColor().r, 1.0f);
    // The last two hex digits are alpha: 0x80 is 128, so the value is 128 / 255, about 0.502.
    EXPECT_NEAR(hero->GetColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(hero->GetMaterial()->GetName(), "WhiteFlash");
    EXPECT_TRUE(hero->GetFlipX());
    EXPECT_TRUE(hero->GetFlipY());
    EXPECT_EQ(hero->GetSortingOrder(), 7);
    EXPECT_EQ(hero->GetSortingLayer(), "Front");
    EXPECT_TRUE(app().Get<RenderRecorder>()->Records().empty()) << "loading is not a change asked by code";

    // Only "enabled" is given here, so the rest must be the defaults: the default material, white,
    // and no sprite.
    auto* plain = Find("Plain").GetComponent<SpriteRenderer>();
    EXPECT_FALSE(plain->IsEnabled());
    EXPECT_EQ(plain->GetMaterial(), Material::Default());
    EXPECT_EQ(plain->GetColor(), Color::White());
    EXPECT_FALSE(plain->GetSprite());
}

TEST_F(SpriteRendererTest, BadSpriteOrMaterialInSceneDataFailsNamingObjectAndField)
{
    // The first text of a pair is spliced into the component's JSON, the second must turn up in
    // the error. They cover an unknown frame, an unknown material and a value of the wrong type.
    const std::pair<const char*, const char*> cases[] = {
        {R"("sprite": "test/jump_9")", "jump_9"},
        {R"("material": "Glow")", "Glow"},
        {R"("sortingOrder": "front")", "sortingOrder"},
    };
    for (const auto& [field, mention] : cases)
    {
        try
        {
            LoadScene(
                std::string(R"({"objects": [{"name": "Bad", "components": [{"type": "SpriteRenderer", )") +
                field + "}]}]}");
            ADD_FAILURE() << field << " loaded";
        }
        catch (const DataError& e)
        {
            // The object's name is required besides the field's problem, since the value alone
            // would not tell which object in a scene to correct.
            EXPECT_THAT(e.what(), HasSubstr("Bad")) << field;
            EXPECT_THAT(e.what(), HasSubstr(mention)) << field;
        }
    }
}

} // namespace
} // namespace rendertest
