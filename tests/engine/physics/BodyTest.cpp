/*
 * Each test builds a small scene, advances the world by fixed steps and compares the rigidbody
 * with the object's transform. Two directions of flow are covered: the simulation writing its
 * result to the transform, and code that moves the object or changes components, which the body
 * must pick up. Fifty steps make one second, so a step is 0.02 s. Destroyed objects and components
 * are let go by running one more step, which is why loops that reuse a position end with one.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics2D.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace
{

TEST_F(PhysicsTest, BodyFallsUnderGravityAndRestsOnStaticBox)
{
    // The ground is 1 high around y = 0, so its top is at 0.5. With half a crate, 0.5, on top of
    // that, the resting centre is y = 1.0.
    Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    GameObject& crate = Crate("Crate", {0.0f, 5.0f});
    crate.GetTransform().SetPosition({0.0f, 5.0f, 3.0f});
    auto& rb = *crate.GetComponent<Rigidbody2D>();

    Steps(1);
    // Semi-implicit Euler: the velocity changes first, then moves the body.
    EXPECT_NEAR(rb.GetVelocity().y, -9.81f * kStep, 1e-5f);
    // The drop uses the velocity already changed in this step: -9.81 * 0.02 = -0.1962, times 0.02
    // gives y = 5 - 0.003924. An integrator that moved first would leave y at 5.
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 5.0f - 9.81f * kStep * kStep, 1e-5f);

    // Falling 4 units takes about 0.9 s, so three seconds leave time to land and settle.
    Steps(150);
    Vector3 p = crate.GetTransform().GetPosition();
    EXPECT_NEAR(p.y, 1.0f, 0.02f) << "the crate's bottom rests on the ground's top at 0.5";
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 3.0f) << "depth is not the world's business";
    EXPECT_NEAR(rb.GetVelocity().y, 0.0f, 1e-3f);
    // Exact on purpose: the transform must hold the body's own position, not a value near it.
    EXPECT_EQ(rb.GetPosition().y, p.y);
}

struct ForceCase
{
    ForceMode2D mode;
    Vector2 force;
    Vector2 atOnce;    // change before any step
    // Measured from the starting velocity, so it includes atOnce and is not added to it.
    Vector2 afterStep; // total change after one step
};

TEST_F(PhysicsTest, ForceChangesVelocityOverOneStepAndImpulseAtOnce)
{
    // With mass 2, a force of 10 gives 10 / 2 * 0.02 = 0.1 after the step and nothing before it.
    // An impulse of 10 gives 10 / 2 = 5 immediately, and the step adds nothing more.
    const ForceCase cases[] = {
        {ForceMode2D::Force, {10.0f, 4.0f}, {0.0f, 0.0f}, {10.0f / 2.0f * kStep, 4.0f / 2.0f * kStep}},
        {ForceMode2D::Impulse, {10.0f, 4.0f}, {5.0f, 2.0f}, {5.0f, 2.0f}},
    };
    for (const ForceCase& c : cases)
    {
        SCOPED_TRACE(c.mode == ForceMode2D::Force ? "force" : "impulse");
        GameObject& o = Make("Body", {0.0f, 0.0f});
        auto& rb = o.AddComponent<Rigidbody2D>();
        // A big collider: the mass must not depend on the shape's area.
        o.AddComponent<BoxCollider2D>().SetSize({3.0f, 3.0f});
        // Gravity would add -0.1962 to y in each step and hide the change under test.
        rb.SetGravityScale(0.0f);
        rb.SetMass(2.0f);
        // A start other than zero shows that force and impulse add to the velocity instead of
        // replacing it.
        rb.SetVelocity({1.0f, -1.0f});

        rb.AddForce(c.force, c.mode);
        EXPECT_NEAR(rb.GetVelocity().x, 1.0f + c.atOnce.x, 1e-6f);
        EXPECT_NEAR(rb.GetVelocity().y, -1.0f + c.atOnce.y, 1e-6f);
        Steps(1);
        EXPECT_NEAR(rb.GetVelocity().x, 1.0f + c.afterStep.x, 1e-6f);
        EXPECT_NEAR(rb.GetVelocity().y, -1.0f + c.afterStep.y, 1e-6f);
        Steps(1);
        EXPECT_NEAR(rb.GetVelocity().x, 1.0f + c.afterStep.x, 1e-6f) << "a force lasts one step only";
        EXPECT_FLOAT_EQ(rb.GetMass(), 2.0f);
        // The next case puts its body at the same place, so this one has to be gone first or the
        // two would collide.
        Object::Destroy(&o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndStops)
{
    GameObject& o = Make("Lift", {0.0f, 0.0f});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    o.AddComponent<BoxCollider2D>();

    rb.MovePosition({1.0f, 0.5f});
    Steps(1);
    EXPECT_NEAR(o.GetTransform().GetPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(o.GetTransform().GetPosition().y, 0.5f, 1e-5f);
    // Covering one unit in one step means 50 units per second. If such a velocity stayed set,
    // these five steps would carry the lift five units further.
    Steps(5);
    EXPECT_NEAR(o.GetTransform().GetPosition().x, 1.0f, 1e-5f) << "no gravity, no drift after the move";
    EXPECT_NEAR(o.GetTransform().GetPosition().y, 0.5f, 1e-5f);
    EXPECT_EQ(rb.GetVelocity(), Vector2(0.0f, 0.0f));
}

TEST_F(PhysicsTest, CodeMovingTheObjectTeleportsTheBodyAndKeepsItsVelocity)
{
    GameObject& crate = Crate("Crate", {0.0f, 0.0f});
    auto& rb = *crate.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({0.0f, 1.0f});
    Steps(2);

    crate.GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(rb.GetPosition().x, 10.0f, 1e-5f);
    // The new position is taken over before the body is moved, so this step's motion starts at 20
    // and ends at 20 + 1 * 0.02 = 20.02.
    EXPECT_NEAR(rb.GetPosition().y, 20.0f + 1.0f * kStep, 1e-5f);
    EXPECT_NEAR(rb.GetVelocity().y, 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, TurningBodyWritesAngleAboutZAndMirroredObjectStaysMirrored)
{
    for (bool mirrored : {false, true})
    {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        GameObject& o = Make("Wheel", {0.0f, 0.0f});
        if (mirrored)
        {
            o.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        }
        auto& rb = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>();
        rb.SetGravityScale(0.0f);
        // Drag would slow the wheel, and it would turn less than 90 degrees in the second.
        rb.SetAngularDrag(0.0f);
        rb.SetAngularVelocity(90.0f);
        Steps(50); // one second

        Vector3 up = o.GetTransform().Up();
        Vector3 right = o.GetTransform().Right();
        EXPECT_NEAR(up.x, -1.0f, 1e-3f);
        EXPECT_NEAR(up.y, 0.0f, 1e-3f);
        // The sign tells whether the object is still mirrored. Plain, a quarter turn gives right
        // (0, 1) and up (-1, 0), so z is 1. Mirrored, right starts as (-1, 0) and ends as (0, -1)
        // with the same up, so z is -1. Writing only the angle about Z would lose the half turn
        // about Y and give 1.
        EXPECT_NEAR(right.Cross(up).z, mirrored ? -1.0f : 1.0f, 1e-3f);
        EXPECT_NEAR(rb.GetRotation(), 90.0f, 0.05f);
        Object::Destroy(&o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyMovesWithTheBody)
{
    GameObject& o = Make("Late", {0.0f, 2.0f});
    auto& box = o.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    auto& rb = o.AddComponent<Rigidbody2D>();
    // Checked before any step: the body must take over a collider that is already there as soon as
    // it is added.
    EXPECT_EQ(box.GetAttachedRigidbody(), &rb);
    Steps(10);
    EXPECT_LT(box.GetBounds().Center().y, 2.0f) << "the shape falls with the body";
    EXPECT_NEAR(box.GetBounds().Center().y, o.GetTransform().GetPosition().y, 1e-5f);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsColliderStandingOnItsOwn)
{
    GameObject& o = Crate("Crate", {0.0f, 0.0f});
    auto* rb = o.GetComponent<Rigidbody2D>();
    auto& box = *o.GetComponent<BoxCollider2D>();
    // Only the component goes; the object and its collider stay.
    Object::Destroy(rb);
    Steps(1);
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    Steps(20);
    // A crate still falling would be about 0.8 lower after 20 steps, and its half height of 0.5
    // would no longer cover this point.
    EXPECT_TRUE(box.OverlapPoint({0.0f, 0.0f})) << "static now: it neither falls nor vanishes";
    // Exactly one hit also shows that the change of owner left no second shape behind.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f).size(), 1u);
}

} // namespace
