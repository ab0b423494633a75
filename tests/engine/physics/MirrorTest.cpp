/*
 * The shapes must follow their object's transform when it is turned half round the vertical axis
 * or scaled. World bounds are read after each change and compared with positions worked out by
 * hand. A change made to an existing collider's transform is checked only after a step, which is
 * when the shape must have caught up.
 */
#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace
{

TEST_F(PhysicsTest, HalfTurnAboutVerticalMirrorsColliderOffsetsAndTwoTurnsRestore)
{
    GameObject& hero = Make("Hero", {10.0f, 0.0f});
    auto& rb = hero.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    auto& body = hero.AddComponent<BoxCollider2D>();
    body.SetSize({0.5f, 1.0f});
    // The hero stands at x = 10, so the box centre is at 10.5, and at 9.5 after a half turn. The
    // height offset of 0.25 does not change.
    body.SetOffset({0.5f, 0.25f});
    GameObject& sword = Make("Sword", {11.0f, 1.0f}, &hero);
    auto& blade = sword.AddComponent<CircleCollider2D>();
    blade.SetRadius(0.25f);
    Steps(1);

    struct Expect
    {
        float bodyX;
        float bladeX;
    };
    // Indexed by the number of half turns made. The sword starts one unit right of the hero, at
    // 11, and swings to 9.
    const Expect facing[] = {{10.5f, 11.0f}, {9.5f, 9.0f}, {10.5f, 11.0f}};
    for (int turns = 0; turns < 3; ++turns)
    {
        SCOPED_TRACE(turns);
        if (turns > 0)
        {
            hero.GetTransform().Rotate({0.0f, 180.0f, 0.0f});
            Steps(1);
        }
        EXPECT_NEAR(body.GetBounds().Center().x, facing[turns].bodyX, 1e-4f);
        EXPECT_NEAR(body.GetBounds().Center().y, 0.25f, 1e-4f);
        EXPECT_NEAR(blade.GetBounds().Center().x, facing[turns].bladeX, 1e-4f);
        EXPECT_NEAR(blade.GetBounds().Center().y, 1.0f, 1e-4f);
        EXPECT_TRUE(blade.OverlapPoint({facing[turns].bladeX, 1.0f}));
        EXPECT_EQ(blade.GetAttachedRigidbody(), &rb) << "the child moves with the hero's body";
    }
}

TEST_F(PhysicsTest, ObjectScaleScalesTheShapes)
{
    GameObject& o = Make("Big", {0.0f, 0.0f});
    o.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetOffset({1.0f, 0.0f});
    // Read before any step: the offset of 1 is scaled by 2 to put the centre at x = 2, and the
    // default 1 by 1 box becomes 2 by 3.
    Bounds2D b = box.GetBounds();
    EXPECT_NEAR(b.Center().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 3.0f, 1e-4f);

    o.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_NEAR(box.GetBounds().Size().x, 1.0f, 1e-4f) << "a rescale is noticed by the next step";
}

} // namespace
