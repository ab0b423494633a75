/*
 * These tests count the enter, stay and exit hooks that collisions and triggers send to the
 * objects on both sides. A ContactLog on an object records each hook by name together with the
 * other party, and the tests compare counts between steps. The later tests destroy objects from
 * inside hooks, where reports of the same step may still be waiting for receivers that no longer
 * exist. Ref handles show there whether an object is still alive, because plain references dangle
 * once it is freed.
 */
#include "PhysicsFixture.h"

#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"

using namespace engine;
using physicstest::ContactLog;
using physicstest::PhysicsTest;

namespace
{

TEST_F(PhysicsTest, CollisionReportsEnterOnceStayEachStepExitToBothObjects)
{
    GameObject& ground = Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& crate = Make("Crate", {0.0f, 2.0f});
    auto& crateRb = crate.AddComponent<Rigidbody2D>();
    auto& crateLog = crate.AddComponent<ContactLog>();
    // The child has a collider but no body, so its shape belongs to the crate's body. One touch
    // therefore has three listeners: ground, crate and feet.
    GameObject& feet = Make("Feet", {0.0f, 2.0f}, &crate);
    auto& feetBox = feet.AddComponent<BoxCollider2D>();
    auto& feetLog = feet.AddComponent<ContactLog>();

    int steps = 0;
    // Stopping at the very step of the landing lets the counts below start from a known 1.
    while (groundLog.Count("CollisionEnter Feet") == 0 && steps < 100)
    {
        Steps(1);
        ++steps;
    }
    ASSERT_LT(steps, 100) << "never landed";
    // The step that starts the pair reports it touching too.
    EXPECT_EQ(groundLog.Count("CollisionStay Feet"), 1);
    EXPECT_EQ(crateLog.Count("CollisionEnter Ground"), 1)
        << "the body's object hears about its child collider";
    EXPECT_EQ(feetLog.Count("CollisionEnter Ground"), 1);
    EXPECT_TRUE(feetBox.IsTouching(*ground.GetComponent<Collider2D>()));
    EXPECT_TRUE(crateRb.IsTouching(*ground.GetComponent<Collider2D>()));

    // Seen from the ground: the other party is the crate's body, through its child collider.
    EXPECT_EQ(groundLog.lastCollision.collider, &feetBox);
    EXPECT_EQ(groundLog.lastCollision.rigidbody, &crateRb);
    EXPECT_EQ(groundLog.lastCollision.gameObject, &crate);
    EXPECT_NEAR(groundLog.lastCollision.normal().y, -1.0f, 1e-4f) << "from the crate toward the ground";
    EXPECT_NEAR(crateLog.lastCollision.normal().y, 1.0f, 1e-4f) << "from the ground toward the crate";
    EXPECT_GE(crateLog.lastCollision.pointCount(), 1);
    // The ground has a collider but no rigidbody, so seen from the crate there is none to name.
    EXPECT_EQ(crateLog.lastCollision.rigidbody, nullptr);

    Steps(5);
    EXPECT_EQ(groundLog.Count("CollisionEnter Feet"), 1);
    // One stay from the landing step plus five more.
    EXPECT_EQ(groundLog.Count("CollisionStay Feet"), 6);
    EXPECT_EQ(crateLog.Count("CollisionStay Ground"), 6);
    EXPECT_EQ(feetLog.Count("CollisionStay Ground"), 6);

    // Far enough up that the three steps cannot bring the crate back down for a second enter.
    crate.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(groundLog.Count("CollisionExit Feet"), 1);
    EXPECT_EQ(crateLog.Count("CollisionExit Ground"), 1);
    EXPECT_EQ(feetLog.Count("CollisionExit Ground"), 1);
    // Still 6: the step that reports the exit reports no stay.
    EXPECT_EQ(groundLog.Count("CollisionStay Feet"), 6);
    EXPECT_EQ(groundLog.lastCollision.pointCount(), 0) << "an exit has no contact points";
    EXPECT_EQ(groundLog.lastCollision.normal().y, 0.0f);
    EXPECT_FALSE(feetBox.IsTouching(*ground.GetComponent<Collider2D>()));
}

TEST_F(PhysicsTest, TriggerReportsTriggerHooksAndDoesNotStopTheBody)
{
    GameObject& zone = Ground("Zone", {0.0f, 0.0f}, {4.0f, 1.0f});
    zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& crate = Crate("Crate", {0.0f, 2.0f});
    auto& crateLog = crate.AddComponent<ContactLog>();

    Steps(100);
    EXPECT_LT(crate.GetTransform().GetPosition().y, -5.0f) << "fell through the trigger";
    EXPECT_EQ(zoneLog.Count("TriggerEnter Crate"), 1);
    // Crate and zone are each 1 high, so they overlap while the crate falls from y = 1 to y = -1,
    // which takes many steps at this speed.
    EXPECT_GT(zoneLog.Count("TriggerStay Crate"), 1);
    EXPECT_EQ(zoneLog.Count("TriggerExit Crate"), 1);
    EXPECT_EQ(crateLog.Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(crateLog.Count("TriggerExit Zone"), 1);
    for (const std::string& e : zoneLog.events)
    {
        // Searching backward from index 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(e.rfind("Collision", 0), std::string::npos) << e;
    }
}

TEST_F(PhysicsTest, SwitchedOffColliderExitsAndSwitchedOnEntersAgain)
{
    enum class Off
    {
        Component,
        Object
    };
    for (Off off : {Off::Component, Off::Object})
    {
        SCOPED_TRACE(off == Off::Component ? "component disabled" : "object deactivated");
        GameObject& zone = Ground("Zone", {0.0f, 0.0f}, {4.0f, 4.0f});
        zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
        auto& zoneLog = zone.AddComponent<ContactLog>();
        GameObject& crate = Crate("Crate", {0.0f, 0.0f});
        // Without gravity the crate stays inside the zone, so switching is the only thing that can
        // end the contact.
        crate.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        auto& box = *crate.GetComponent<BoxCollider2D>();
        // Disabling the collider and deactivating its whole object must look the same to the zone.
        auto switchTo = [&](bool on)
        {
            if (off == Off::Component)
            {
                box.SetEnabled(on);
            }
            else
            {
                crate.SetActive(on);
            }
        };

        Steps(3);
        ASSERT_EQ(zoneLog.Count("TriggerEnter Crate"), 1);
        switchTo(false);
        Steps(1);
        EXPECT_EQ(zoneLog.Count("TriggerExit Crate"), 1);
        // Read after the exit has been reported, so a single further stay would show.
        int stays = zoneLog.Count("TriggerStay Crate");
        Steps(5);
        EXPECT_EQ(zoneLog.Count("TriggerStay Crate"), stays) << "no contacts while switched off";
        // The zone and the crate both cover the origin, so one hit means that queries skip the
        // switched-off shape as well.
        EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f).size(), 1u) << "only the zone is found";

        switchTo(true);
        Steps(1);
        // The count runs on from the first enter, so 2 means exactly one new one.
        EXPECT_EQ(zoneLog.Count("TriggerEnter Crate"), 2);
        Object::Destroy(&zone);
        Object::Destroy(&crate);
        Steps(1);
    }
}

TEST_F(PhysicsTest, RestingBodyNoticesShapesThatAppearOrMoveBesideIt)
{
    GameObject& ground = Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    GameObject& crate = Crate("Crate", {0.0f, 1.0f});
    auto& crateLog = crate.AddComponent<ContactLog>();
    Steps(60);
    // The rest of the test depends on a sleeping crate. Box2D does not update a contact when
    // neither body is awake, so an awake crate would notice the changes below without being woken.
    ASSERT_FALSE(crate.GetComponent<Rigidbody2D>()->IsAwake());

    GameObject& zone = Ground("Spikes", {0.0f, 1.0f}, {2.0f, 2.0f});
    zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
    Steps(1);
    // The zone appears around a crate that does not move, so its arrival alone has to wake the
    // crate.
    EXPECT_EQ(crateLog.Count("TriggerEnter Spikes"), 1);

    // A platform without a body moved by code carries nothing: the crate drops as it sinks away.
    ground.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    // The ground's top is now at -1.5. In 0.6 s the crate falls about 1.8, from 1 to below 0,
    // which it could not do if it had stayed asleep in the air.
    Steps(30);
    EXPECT_LT(crate.GetTransform().GetPosition().y, 0.0f);
    EXPECT_EQ(crateLog.Count("CollisionExit Ground"), 1);
}

/// Destroys what it hits and itself, and drops a new crate in their place.
class Bomb : public Component
{
public:
    // Chooses whether the destroyed objects are freed inside the hook or later, at the end of the
    // frame.
    bool flushAtOnce = false;
    Ref<GameObject> spawned;
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        // Destroy only marks the objects, so the hook can go on using its own members and create
        // the debris afterwards.
        Object::Destroy(c.gameObject);
        Object::Destroy(&GetGameObject());
        GameObject& debris = GameObject::Create("Debris");
        debris.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        debris.AddComponent<Rigidbody2D>();
        debris.AddComponent<BoxCollider2D>();
        // Has to be stored before the flush, since this component is freed by it.
        spawned = &debris;
        if (flushAtOnce)
        {
            // Must stay the last statement: it frees the bomb's object and with it this component,
            // so no member may be touched after it returns.
            App::Instance().FlushDestroys();
        }
    }
};

TEST_F(PhysicsTest, DestroyingObjectsInsideACollisionHookIsSafe)
{
    for (bool flushAtOnce : {false, true})
    {
        SCOPED_TRACE(flushAtOnce ? "freed inside the hook" : "freed at the end of the frame");
        GameObject& floor = Ground("Floor", {0.0f, -10.0f}, {20.0f, 1.0f});
        auto& floorLog = floor.AddComponent<ContactLog>();
        GameObject& target = Crate("Target", {0.0f, 0.0f});
        // The target hangs still at the origin while the bomb comes down on it from 0.5 above its
        // top.
        target.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        target.AddComponent<ContactLog>();
        GameObject& bomb = Crate("Bomb", {0.0f, 1.5f});
        auto& bombHook = bomb.AddComponent<Bomb>();
        bombHook.flushAtOnce = flushAtOnce;
        // Added after the Bomb hook, so this log is a receiver whose object may be freed before
        // its turn comes.
        bomb.AddComponent<ContactLog>();
        bomb.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, -5.0f});
        Ref<GameObject> bombRef = &bomb;
        Ref<GameObject> targetRef = &target;
        Ref<Bomb> hookRef = &bombHook;

        Steps(30);
        EXPECT_FALSE(bombRef);
        EXPECT_FALSE(targetRef);
        EXPECT_FALSE(hookRef);
        // The debris starts at y = 3 and comes to rest at -9, on the floor's top at -9.5. Those 12
        // units take about 1.6 s, and 150 steps give three.
        Steps(150);
        EXPECT_EQ(floorLog.Count("CollisionEnter Debris"), 1) << "the spawned crate lands";
        EXPECT_EQ(floorLog.Count("CollisionEnter Bomb"), 0);
        Object::Destroy(&floor);
        // The sweep catches the debris, which has no name here. Left behind, it would touch the
        // next pass's floor and be counted as a second landing.
        for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
        {
            Object::Destroy(o);
        }
        Steps(1);
    }
}

/// Frees its victim on the spot from a stay hook.
class Assassin : public Component
{
public:
    Ref<GameObject> victim;
    void OnCollisionStay2D(const Collision2D&) override
    {
        // A Ref gives null once its object is freed, so the survivor's later stays do nothing.
        if (GameObject* v = victim.Get())
        {
            Object::Destroy(v);
            App::Instance().FlushDestroys();
        }
    }
};

TEST_F(PhysicsTest, ColliderFreedByAnEarlierStayHookGetsNoLaterReportInThatStep)
{
    GameObject& ground = Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& left = Crate("Left", {-2.0f, 1.0f});
    GameObject& right = Crate("Right", {2.0f, 1.0f});
    // Each crate aims at the other, so the test works whichever stay is delivered first.
    left.AddComponent<Assassin>().victim = &right;
    right.AddComponent<Assassin>().victim = &left;
    Ref<GameObject> leftRef = &left;
    Ref<GameObject> rightRef = &right;

    // Both land in the same step; whichever stay goes out first frees the other crate, whose own stay,
    // still waiting in that step's list, must be dropped rather than delivered through a freed collider.
    int steps = 0;
    while (leftRef && rightRef && steps < 100)
    {
        Steps(1);
        ++steps;
    }
    ASSERT_LT(steps, 100) << "never landed";
    // Exactly one may be left. If both were gone, the freed crate would still have received its
    // stay and killed the other.
    ASSERT_NE(bool(leftRef), bool(rightRef));
    const std::string survivor = leftRef ? "Left" : "Right";
    const std::string victim = leftRef ? "Right" : "Left";
    EXPECT_EQ(groundLog.Count("CollisionEnter " + survivor), 1);
    // Both enters go out before the first stay, so even the victim's landing is heard.
    EXPECT_EQ(groundLog.Count("CollisionEnter " + victim), 1) << "both landed in the same step";
    EXPECT_EQ(groundLog.Count("CollisionStay " + victim), 0);
    EXPECT_EQ(groundLog.Count("CollisionStay " + survivor), 1);
    Steps(2);
    // One stay from the landing step plus two more: losing the other crate does not disturb the
    // survivor's contact.
    EXPECT_EQ(groundLog.Count("CollisionStay " + survivor), 3);
    EXPECT_EQ(groundLog.Count("CollisionExit " + victim), 0) << "a freed collider's exit is not reported";
}

/// Frees the root of its own object's tree from its enter hook.
class FreesItsRoot : public Component
{
public:
    void OnCollisionEnter2D(const Collision2D&) override
    {
        // For the feet the root is the crate, which takes its children along, so the flush also
        // frees this component and nothing may follow it.
        Object::Destroy(&GetTransform().Root().GetGameObject());
        App::Instance().FlushDestroys();
    }
};

/// Counts the enters it hears, kept past its own end.
class EnterWitness : public Component
{
public:
    // Static, because a count kept in the component would be freed together with the crate before
    // the test could read it.
    static inline int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

TEST_F(PhysicsTest, BodyObjectFreedByItsChildCollidersHookHearsNothingMore)
{
    Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    GameObject& crate = Make("Crate", {0.0f, 2.0f});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<EnterWitness>();
    GameObject& feet = Make("Feet", {0.0f, 2.0f}, &crate);
    feet.AddComponent<BoxCollider2D>();
    feet.AddComponent<FreesItsRoot>();
    Ref<GameObject> crateRef = &crate;
    // The static count outlives tests, so it has to be cleared before use.
    EnterWitness::enters = 0;

    // The child collider's own object hears the enter first and frees the whole crate; the crate, whose
    // turn comes next in the same report, is gone by then.
    for (int i = 0; i < 100 && crateRef; ++i)
    {
        Steps(1);
    }
    EXPECT_FALSE(crateRef) << "never landed";
    EXPECT_EQ(EnterWitness::enters, 0);
}

} // namespace
