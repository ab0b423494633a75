/*
 * A platform with an effector is solid from one side only, and crates are sent at it from above
 * and from below. The fixture builds the platform and its log once for each test, and Run advances
 * the world while noting how high the crate gets. The crate's height and the enter and exit counts
 * then tell landing from passing through.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PlatformEffector2D.h"

#include <algorithm>

using namespace engine;
using physicstest::ContactLog;
using physicstest::PhysicsTest;

namespace
{

class OneWayTest : public PhysicsTest
{
protected:
    OneWayTest()
    {
        GameObject& platform = Ground("Platform", {0.0f, 0.0f}, {4.0f, 0.2f});
        // The effector on the same object governs only colliders that opt in.
        platform.GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
        effector = &platform.AddComponent<PlatformEffector2D>();
        log = &platform.AddComponent<ContactLog>();
    }

    /// Steps while tracking the crate's highest and lowest height.
    void Run(GameObject& crate, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            Steps(1);
            float y = crate.GetTransform().GetPosition().y;
            highest = std::max(highest, y);
            lowest = std::min(lowest, y);
        }
    }

    static constexpr float kRestingY = 0.1f + 0.5f; // platform top + half the crate
    PlatformEffector2D* effector = nullptr;
    ContactLog* log = nullptr;
    // Starts below any height in use, so the first sample replaces it.
    float highest = -1e9f;
    float lowest = 1e9f;
};

TEST_F(OneWayTest, BodyFallingFromAboveLands)
{
    GameObject& crate = Crate("Crate", {0.0f, 2.0f});
    Run(crate, 80);
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, kRestingY, 0.02f);
    EXPECT_EQ(log->Count("CollisionEnter Crate"), 1);
}

TEST_F(OneWayTest, BodyJumpingUpFromBelowPassesThroughThenLandsOnTop)
{
    GameObject& crate = Crate("Crate", {0.0f, -2.0f});
    crate.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 10.0f});
    Run(crate, 150);
    // A start at -2 with speed 10 reaches about y = 3. A blocked crate would stop near -0.6, under
    // the platform.
    EXPECT_GT(highest, 2.5f) << "rose through the platform unhindered";
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, kRestingY, 0.02f);
    EXPECT_EQ(log->Count("CollisionEnter Crate"), 1) << "passing through reports nothing";
}

TEST_F(OneWayTest, HalfTurnOffsetDropsAStandingBodyAndBlocksOneFromBelow)
{
    GameObject& crate = Crate("Crate", {0.0f, 1.0f});
    Run(crate, 60);
    ASSERT_NEAR(crate.GetTransform().GetPosition().y, kRestingY, 0.02f);

    // Turning the solid side by 180 degrees makes it face down, so the contact that carries the
    // crate has to end although the crate itself has not moved.
    effector->SetRotationalOffset(180.0f);
    Run(crate, 3);
    EXPECT_EQ(log->Count("CollisionExit Crate"), 1);
    Run(crate, 60);
    EXPECT_LT(crate.GetTransform().GetPosition().y, -3.0f) << "fell through";

    // Flipped, the underside is solid: a body thrown up from below bumps its head.
    crate.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    // A teleport keeps the velocity, so the speed gained in the fall has to be replaced.
    crate.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 10.0f});
    // The crate stood on top earlier, and that height would otherwise still be the maximum.
    highest = -1e9f;
    Run(crate, 40);
    // The underside is at -0.1 and the crate's top is 0.5 above its centre, so the centre stops at
    // -0.6; 0.02 is tolerance.
    EXPECT_LT(highest, -0.1f + -0.5f + 0.02f);
    EXPECT_GT(highest, -1.0f) << "it did reach the platform";
}

} // namespace
