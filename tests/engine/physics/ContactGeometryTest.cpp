/*
 * A crate lands on the ground with two hooks listening: the first records the contact from Box2D
 * and then destroys it, the second keeps a copy of the report it is given. After the step the copy
 * is compared with the record. This pins down that a report's normal, points and relative velocity
 * describe the contact as it was when reported, however late they are read.
 */
#include "PhysicsFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <array>

using namespace engine;
using physicstest::PhysicsTest;

namespace
{

struct Geometry
{
    Vector2 normal;
    // Slots past pointCount stay zero, and the test compares both slots, so a report must zero its
    // unused points too.
    std::array<Vector2, 2> points{};
    int pointCount = 0;
    Vector2 relativeVelocity;
};

// Reads the contact straight from Box2D at the start of the crate's enter hook, the way a report seen
// from the crate is made, then pulls the world out from under it: the ground's fixture goes (and with it
// the contact) and the crate is thrown elsewhere.
class Spoiler : public Component
{
public:
    Collider2D* ground = nullptr;
    Geometry expected;
    bool spoiled = false;

    void OnCollisionEnter2D(const Collision2D& c) override
    {
        // Only the first hit on the ground counts; a later one would overwrite the record with the
        // contact of the thrown crate.
        if (spoiled || c.collider != ground)
        {
            return;
        }
        b2Body* crate = c.thisCollider->GetAttachedRigidbody()->GetBody();
        const b2Fixture* groundFixture = ground->GetFixtures().front();
        for (b2ContactEdge* edge = crate->GetContactList(); edge != nullptr; edge = edge->next)
        {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching() ||
                (contact->GetFixtureA() != groundFixture && contact->GetFixtureB() != groundFixture))
            {
                continue;
            }
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            // Box2D's world normal points from fixture A to fixture B, while the crate's report
            // wants it from the ground toward the crate. If the crate is A and lies on top, (0,
            // -1) is turned into (0, 1).
            const bool crateIsB = contact->GetFixtureA() == groundFixture;
            expected.normal = crateIsB ? Vector2{world.normal.x, world.normal.y}
                                       : Vector2{-world.normal.x, -world.normal.y};
            expected.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < expected.pointCount; ++i)
            {
                expected.points[size_t(i)] = {world.points[i].x, world.points[i].y};
            }
            const b2Body* groundBody = groundFixture->GetBody();
            // Velocity at a point includes the spin, so it differs from the velocity of the body's
            // centre. The first contact point is the one used, and the result is the ground's
            // velocity minus the crate's.
            const b2Vec2 vg = groundBody->GetLinearVelocityFromWorldPoint(world.points[0]);
            const b2Vec2 vc = crate->GetLinearVelocityFromWorldPoint(world.points[0]);
            expected.relativeVelocity = Vector2{vg.x, vg.y} - Vector2{vc.x, vc.y};
        }
        // This must come after the loop: disabling the collider ends the contact, and the edges
        // and fixture read above are no longer valid.
        ground->SetEnabled(false);
        c.thisCollider->GetAttachedRigidbody()->SetVelocity({30.0f, 40.0f});
        crate->SetTransform(b2Vec2(50.0f, 50.0f), 1.0f);
        spoiled = true;
    }
};

class Keeper : public Component
{
public:
    bool heard = false;
    Collision2D kept;

    void OnCollisionEnter2D(const Collision2D& c) override
    {
        heard = true;
        kept = c;
    }
};

TEST_F(PhysicsTest, ContactGeometryIsWhatTheContactWasWhenReportedEvenAfterAnEarlierHookEndedIt)
{
    GameObject& ground = Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    GameObject& crate = Crate("Crate", {0.3f, 1.2f});
    auto& body = *crate.GetComponent<Rigidbody2D>();
    body.SetVelocity({2.5f, -3.0f});
    body.SetAngularVelocity(90.0f);
    // Added before the Keeper so that its hook is the earlier one and the contact is already gone
    // when the Keeper copies its report.
    auto& spoiler = crate.AddComponent<Spoiler>();
    spoiler.ground = ground.GetComponent<Collider2D>();
    auto& keeper = crate.AddComponent<Keeper>();

    for (int i = 0; i < 100 && !keeper.heard; ++i)
    {
        Steps(1);
    }
    // Without these checks, a landing that never happened would compare two empty records and
    // pass.
    ASSERT_TRUE(keeper.heard) << "never landed";
    ASSERT_TRUE(spoiler.spoiled);
    ASSERT_GE(spoiler.expected.pointCount, 1);
    // Read only now: after the contact is gone, the crate moved and the step is over.
    const Collision2D& c = keeper.kept;
    const Geometry& e = spoiler.expected;
    EXPECT_EQ(c.pointCount(), e.pointCount);
    // Exact equality fits here, as both sides should come from the same contact in the same state.
    EXPECT_EQ(c.normal().x, e.normal.x);
    EXPECT_EQ(c.normal().y, e.normal.y);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(c.points()[i].x, e.points[i].x) << "point " << i;
        EXPECT_EQ(c.points()[i].y, e.points[i].y) << "point " << i;
    }
    EXPECT_EQ(c.relativeVelocity().x, e.relativeVelocity.x);
    EXPECT_EQ(c.relativeVelocity().y, e.relativeVelocity.y);
    EXPECT_NE(c.relativeVelocity().x, 0.0f) << "the crate's spin and slide are in it";
}

} // namespace
