/*
 * Builds objects from JSON text and checks that the physics fields reach their getters, and that a
 * bad value stops the load with an error naming the field. Load brackets the build with the app's
 * begin and end calls; on failure it cancels and rethrows, so a test can inspect the error itself.
 * The bad cases run one after another in the same app, so a failed load has to leave it ready for
 * the next.
 */
#include "PhysicsFixture.h"

#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/TileBoxesCollider2D.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace
{

class SchemaTest : public PhysicsTest
{
protected:
    // Builds one object without a parent from the text. Errors from parsing, building or fixups
    // reach the caller as exceptions, so a returned reference means that the whole load went
    // through.
    GameObject& Load(const char* text)
    {
        LoadContext ctx("test.json", *t.app().Get<Assets>(), *t.app().Get<ComponentRegistry>());
        t.app().BeginLoad();
        GameObject* o = nullptr;
        try
        {
            o = ObjectBuilder::Build(Json::parse(text), nullptr, ctx);
            // Fixups run after the object is built but still inside the try block, so one that
            // throws cancels the load as well.
            ctx.RunFixups();
        }
        catch (...)
        {
            // Stands in for EndLoad on the failure path: each BeginLoad is followed by exactly one
            // of the two.
            t.app().CancelLoad();
            // A bare throw passes on the same exception object, so the caller can still catch it
            // as DataError.
            throw;
        }
        t.app().EndLoad();
        return *o;
    }
};

TEST_F(SchemaTest, DesignerFieldsLoadIntoThePhysicsComponents)
{
    // The paired numbers differ, such as size [2, 3] and offset [0.5, -0.5], so swapped axes would
    // show up in the checks.
    GameObject& o = Load(R"({"name": "Thing", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3, "linearDrag": 0.25,
         "angularDrag": 0.75, "freezeRotation": true, "simulated": false},
        {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, -0.5], "isTrigger": true,
         "usedByEffector": true, "friction": 0, "bounciness": 0.5},
        {"type": "CircleCollider2D", "radius": 0.75, "enabled": false},
        {"type": "CapsuleCollider2D", "size": [1, 0.5], "direction": "Horizontal"},
        {"type": "TileBoxesCollider2D", "boxes": [{"center": [1, 2], "size": [3, 4]}]},
        {"type": "PlatformEffector2D", "rotationalOffset": 180, "useOneWay": false, "surfaceArc": 90}]})");

    auto* rb = o.GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->GetBodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->GetMass(), 3.0f);
    EXPECT_FLOAT_EQ(rb->GetLinearDrag(), 0.25f);
    EXPECT_FLOAT_EQ(rb->GetAngularDrag(), 0.75f);
    EXPECT_TRUE(rb->GetFreezeRotation());
    EXPECT_FALSE(rb->IsSimulated());

    auto* box = o.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->GetSize(), Vector2(2.0f, 3.0f));
    EXPECT_EQ(box->GetOffset(), Vector2(0.5f, -0.5f));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_TRUE(box->IsUsedByEffector());
    EXPECT_FLOAT_EQ(box->GetFriction(), 0.0f);
    EXPECT_FLOAT_EQ(box->GetBounciness(), 0.5f);
    // The collider finds the body on its own object even though that body was loaded with
    // simulated off.
    EXPECT_EQ(box->GetAttachedRigidbody(), rb);

    auto* circle = o.GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->GetRadius(), 0.75f);
    EXPECT_FALSE(circle->IsEnabled());
    // A collider loaded as disabled keeps its radius but has no built shape.
    EXPECT_FALSE(circle->IsBuilt());

    auto* capsule = o.GetComponent<CapsuleCollider2D>();
    EXPECT_EQ(capsule->GetSize(), Vector2(1.0f, 0.5f));
    EXPECT_EQ(capsule->GetDirection(), CapsuleDirection2D::Horizontal);

    auto* tiles = o.GetComponent<TileBoxesCollider2D>();
    // Fatal, because the next check indexes the first box.
    ASSERT_EQ(tiles->GetBoxes().size(), 1u);
    EXPECT_EQ(tiles->GetBoxes()[0], (TileBox{{1.0f, 2.0f}, {3.0f, 4.0f}}));

    auto* effector = o.GetComponent<PlatformEffector2D>();
    EXPECT_FLOAT_EQ(effector->GetRotationalOffset(), 180.0f);
    EXPECT_FALSE(effector->GetUseOneWay());
    EXPECT_FLOAT_EQ(effector->GetSurfaceArc(), 90.0f);
}

TEST_F(SchemaTest, BadValuesFailTheLoadNamingTheField)
{
    // Each pair is a component and the text its error must contain. The last box lacks its size,
    // and the error has to point at the element by index, boxes[0].
    const char* cases[][2] = {
        {R"({"type": "Rigidbody2D", "bodyType": "Floaty"})", "bodyType"},
        {R"({"type": "Rigidbody2D", "mass": 0})", "mass"},
        {R"({"type": "CapsuleCollider2D", "direction": "Up"})", "direction"},
        {R"({"type": "TileBoxesCollider2D", "boxes": [{"center": [0, 0]}]})", "boxes[0]"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        std::string text = std::string(R"({"name": "Bad", "components": [)") + c[0] + "]}";
        // Another exception type than DataError would escape the loop and fail the test.
        try
        {
            Load(text.c_str());
            // Reached only if the load succeeded. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        }
        catch (const DataError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c[1]), std::string::npos) << e.what();
        }
    }
}

} // namespace
