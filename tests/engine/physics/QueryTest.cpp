/*
 * Checks overlap circles and raycasts against small scenes whose answers can be worked out by
 * hand. Each test places its colliders with the fixture's helpers, asks Physics2D and compares
 * what it finds by object name. The overlap test asks before a step has run, the raycast test
 * after one.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TileBoxesCollider2D.h"

#include <algorithm>
#include <set>

using namespace engine;
using physicstest::PhysicsTest;

namespace
{

// A set drops order and duplicates, so a collider returned twice would not show here; the size
// check on the raw vector catches that.
std::set<std::string> Names(const std::vector<Collider2D*>& found)
{
    std::set<std::string> names;
    for (Collider2D* c : found)
    {
        names.insert(c->GetGameObject().GetName());
    }
    return names;
}

TEST_F(PhysicsTest, OverlapCircleFindsEachColliderOnceByShapeAndMask)
{
    GameObject& tiles = Make("Tiles", {0.0f, 0.0f});
    // Each entry is a centre and a size. All three boxes touch the query circle of radius 0.8 at
    // the origin (the upper one starts at y = 0.5), so a query that reported boxes instead of
    // colliders would return Tiles three times.
    tiles.AddComponent<TileBoxesCollider2D>().SetBoxes(
        {{{-0.5f, 0.0f}, {1.0f, 1.0f}}, {{0.5f, 0.0f}, {1.0f, 1.0f}}, {{0.0f, 1.0f}, {1.0f, 1.0f}}});
    GameObject& capsule = Make("Capsule", {0.0f, 0.0f});
    capsule.AddComponent<CapsuleCollider2D>().SetSize({0.5f, 2.0f});
    GameObject& coin = Make("Coin", {0.6f, 0.0f});
    coin.AddComponent<CircleCollider2D>().SetTrigger(true);
    GameObject& enemy = Make("Enemy", {-0.6f, 0.0f});
    enemy.SetLayer(10);
    enemy.AddComponent<CircleCollider2D>();
    // Their boxes reach the query circle, their shapes do not.
    GameObject& diamond = Make("Diamond", {3.0f, 0.0f});
    diamond.GetTransform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    diamond.AddComponent<BoxCollider2D>().SetSize({2.0f, 2.0f});
    GameObject& ball = Make("Ball", {0.0f, 5.0f});
    ball.AddComponent<CircleCollider2D>().SetRadius(1.0f);

    // No step has run: colliders count from the moment they are enabled.
    std::vector<Collider2D*> all = Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.8f);
    EXPECT_EQ(all.size(), 4u) << "tile boxes and capsule parts are one collider each";
    EXPECT_EQ(Names(all), (std::set<std::string>{"Tiles", "Capsule", "Coin", "Enemy"}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.8f), all) << "the order is stable";

    // Clears bit 10 alone, so every layer but the enemy's stays in the mask.
    LayerMask notEnemies{~(1u << 10)};
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.8f, notEnemies)),
              (std::set<std::string>{"Tiles", "Capsule", "Coin"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.8f, LayerMask::Of({10}))),
              (std::set<std::string>{"Enemy"}));

    // Turned by 45 degrees, the diamond's corners lie 1.414 from its centre, so its bounding box
    // starts at x = 1.586 and holds this point. The nearest edge is still about 0.77 away, more
    // than the radius of 0.1.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.7f, 1.2f}, 0.1f).empty());
    // The point is inside the ball's bounding box but 1.20 from its centre, beyond the two radii
    // together, 1.0 + 0.1.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.85f, 5.85f}, 0.1f).empty());
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2.0f, 0.0f}, 0.1f)), (std::set<std::string>{"Diamond"}));
}

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitOnTheMask)
{
    // The boxes are created out of distance order, so creation order cannot pass for nearness.
    // Each is 1 wide, so the faces towards the origin are at 1.5, 3.5, 0.5 and 5.5.
    for (auto [name, x, layer] : {std::tuple{"Near", 2.0f, 0}, std::tuple{"Middle", 4.0f, 10},
                                  std::tuple{"Hidden", 1.0f, 2}, std::tuple{"Far", 6.0f, 0}})
    {
        GameObject& o = Ground(name, {x, 0.0f}, {1.0f, 1.0f});
        o.SetLayer(layer);
    }
    Steps(1);

    // The direction has length 2 on purpose: distance must still come out in world units (1.5, not
    // 0.75), and fraction is that distance over the maximum, 1.5 / 10 = 0.15.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Near") << "layer 2 is left out by default";
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);

    RaycastHit2D masked = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Of({10}));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider->GetGameObject().GetName(), "Middle");
    EXPECT_NEAR(masked.distance, 3.5f, 1e-4f);

    RaycastHit2D all = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, Physics2D::kAllLayers);
    ASSERT_TRUE(all);
    EXPECT_EQ(all.collider->GetGameObject().GetName(), "Hidden");

    // Near's face is at 1.5, past the end of this ray. Hidden's face at 0.5 is within reach, but
    // the default mask skips it.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f)) << "too short to reach";
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f)) << "nothing behind";
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f)) << "no direction";
}

} // namespace
