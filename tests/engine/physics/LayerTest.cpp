/*
 * Here layers decide which objects may touch. The tests read the ignore matrix, change it at run
 * time and move an object to another layer, then look at what the next steps report or let
 * through. A change to the matrix or to a layer has to reach pairs that already touch and bodies
 * that are asleep, and it shows in the hooks only after a step.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics2D.h"

#include <stdexcept>

using namespace engine;
using physicstest::ContactLog;
using physicstest::PhysicsTest;

namespace
{

// These numbers index the project's layer matrix, and the first test expects the pair 8 and 17 to
// be ignored there and 8 and 9 to collide. Changing that matrix can break these tests.
constexpr int kPlayer = 8;
constexpr int kGround = 9;
constexpr int kFirstAid = 16;
constexpr int kSpell = 17;

TEST_F(PhysicsTest, ProjectMatrixDecidesWhoLandsOnWhom)
{
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kPlayer, kSpell));
    // The matrix is symmetric: the order of the two layers must not matter.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kSpell, kPlayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kPlayer, kGround));

    struct Case
    {
        int crateLayer;
        bool lands;
    };
    for (Case c : {Case{kGround, true}, Case{kSpell, false}})
    {
        SCOPED_TRACE(c.crateLayer);
        GameObject& ground = Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
        // The ground gets its layer after its collider exists, the crate below before it has one,
        // so both orders are covered.
        ground.SetLayer(kPlayer);
        GameObject& crate = Make("Crate", {0.0f, 2.0f});
        crate.SetLayer(c.crateLayer);
        crate.AddComponent<Rigidbody2D>();
        crate.AddComponent<BoxCollider2D>();
        Steps(60);
        // A landed crate rests at y = 1.0. One that passes through is near -5 after 60 steps, so
        // 0.9 separates the two clearly.
        EXPECT_EQ(crate.GetTransform().GetPosition().y > 0.9f, c.lands);
        Object::Destroy(&ground);
        Object::Destroy(&crate);
        Steps(1);
    }
}

TEST_F(PhysicsTest, IgnoringLayersEndsTouchingPairsNextStepAndRestoringStartsThem)
{
    for (bool trigger : {true, false})
    {
        SCOPED_TRACE(trigger ? "trigger pickup" : "solid block");
        // Put in front of the event name, as in "TriggerEnter Player" or "CollisionEnter Player".
        const std::string hook = trigger ? "Trigger" : "Collision";
        GameObject& kit = Ground("Kit", {0.0f, 0.0f}, {1.0f, 1.0f});
        kit.SetLayer(kFirstAid);
        kit.GetComponent<BoxCollider2D>()->SetTrigger(trigger);
        auto& kitLog = kit.AddComponent<ContactLog>();
        // A trigger overlaps; a solid block is met face to face so that it does not push the player off.
        const float y = trigger ? 0.9f : 1.0f;
        // Both boxes have a half height of 0.5, so 0.9 overlaps by 0.1 and 1.0 makes the faces
        // just meet.
        GameObject& player = Make("Player", {0.0f, y});
        player.SetLayer(kPlayer);
        player.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
        player.AddComponent<BoxCollider2D>();
        auto& playerLog = player.AddComponent<ContactLog>();
        Steps(2);
        ASSERT_EQ(kitLog.Count(hook + "Enter Player"), 1);

        Physics2D::IgnoreLayerCollision(kPlayer, kFirstAid);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kFirstAid, kPlayer));
        EXPECT_EQ(kitLog.Count(hook + "Exit Player"), 0) << "nothing happens before the next step";
        Steps(1);
        EXPECT_EQ(kitLog.Count(hook + "Exit Player"), 1);
        EXPECT_EQ(playerLog.Count(hook + "Exit Kit"), 1);
        // Taken after the exit, so the count must stay the same for as long as the layers ignore
        // each other.
        int stays = kitLog.Count(hook + "Stay Player");
        Steps(40); // long enough for the resting player to fall asleep
        ASSERT_FALSE(player.GetComponent<Rigidbody2D>()->IsAwake());
        EXPECT_EQ(kitLog.Count(hook + "Stay Player"), stays);

        // The player is asleep by now, so restoring the pair also has to wake it. It also puts the
        // matrix back for the second pass, which expects an enter at its start.
        Physics2D::IgnoreLayerCollision(kPlayer, kFirstAid, false);
        Steps(1);
        EXPECT_EQ(kitLog.Count(hook + "Enter Player"), 2) << "switched back on: meets again in the next step";
        EXPECT_EQ(playerLog.Count(hook + "Enter Kit"), 2);
        Object::Destroy(&kit);
        Object::Destroy(&player);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsColliders)
{
    GameObject& ground = Ground("Ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    ground.SetLayer(kPlayer);
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& crate = Crate("Crate", {0.0f, 1.0f});
    crate.SetLayer(kGround);
    Steps(10);
    ASSERT_EQ(groundLog.Count("CollisionEnter Crate"), 1);

    crate.SetLayer(kSpell);
    Steps(1);
    EXPECT_EQ(groundLog.Count("CollisionExit Crate"), 1);
    // In 0.6 s the crate falls about 1.8 from its resting height of 1, which takes it below 0.
    Steps(30);
    EXPECT_LT(crate.GetTransform().GetPosition().y, 0.0f)
        << "falls through the ground it may no longer touch";
}

TEST_F(PhysicsTest, LayerOutsideTheRangeIsRefused)
{
    // Valid layers run from 0 to 31. The calls try a bad value on either side of that range and in
    // either argument.
    EXPECT_THROW(Physics2D::IgnoreLayerCollision(-1, 3), std::out_of_range);
    EXPECT_THROW(Physics2D::IgnoreLayerCollision(3, 32), std::out_of_range);
    EXPECT_THROW((void)Physics2D::GetIgnoreLayerCollision(40, 0), std::out_of_range);
}

} // namespace
