/*
 * Builds small object hierarchies in a test app and checks how position, rotation and scale
 * combine from parent to child and back. Most tests set a pose on one object and read it from
 * another, with expected numbers worked out by hand. The last two tests instead run a table of
 * changes against one watched leaf. Those rows share a single hierarchy and each change stays in
 * place for the next, so reordering or removing a row alters what the later ones should give.
 */
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace
{
// Compares axis by axis with a small tolerance, because rotations go through float sines and
// cosines that miss exact values by a little. A failure is reported at the lines in here, not at
// the caller, so the printed values are the clue to which check failed.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Transform, HalfTurnAboutVerticalMirrorsChildrenAndRightDirection)
{
    testsupport::TestApp t;
    GameObject& hero = GameObject::Create("hero");
    GameObject& sword = GameObject::Create("sword", &hero);
    hero.GetTransform().SetPosition({10, 2, 0});
    sword.GetTransform().SetLocalPosition({0.8f, 0.3f, 0});
    ExpectNear(sword.GetTransform().GetPosition(), {10.8f, 2.3f, 0});

    // A half turn about y negates x and z offsets and leaves y alone: the sword's offset of 0.8
    // becomes -0.8, so it lands at 10 - 0.8 = 9.2 while its height stays 2 + 0.3.
    hero.GetTransform().Rotate({0, 180, 0});
    ExpectNear(sword.GetTransform().GetPosition(), {9.2f, 2.3f, 0});
    ExpectNear(hero.GetTransform().Right(), {-1, 0, 0});

    // Rotate adds to the present rotation, so this makes a full turn. Multiplying two half turns
    // gives a quaternion with w = -1, which is the same rotation as identity, so a plain component
    // comparison would not do below.
    hero.GetTransform().Rotate({0, 180, 0});
    ExpectNear(sword.GetTransform().GetPosition(), {10.8f, 2.3f, 0});
    EXPECT_TRUE(hero.GetTransform().GetRotation().ApproximatelyEquals(Quaternion::Identity()));
}

TEST(Transform, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0}, {0, 180, 0}, {270, 0, 0}, {30, 45, 60}, {0, 0, 90}};
    for (Vector3 e : cases)
    {
        Quaternion q = Quaternion::Euler(e);
        // Rotations are compared, not angles, since different triples can describe the same
        // rotation: 270 about x equals -90 about x.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_TRUE(q.ApproximatelyEquals(back, 1e-4f)) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transform, WorldAndLocalConversionsAgreeThroughScaledRotatedParents)
{
    testsupport::TestApp t;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b", &a);
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    a.GetTransform().SetLocalScale({2, 2, 1});
    b.GetTransform().SetLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then position: (1,0,0) doubles to (2,0,0), the
    // quarter turn about z makes it (0,2,0), and adding (1,2,3) gives (1,4,3).
    ExpectNear(b.GetTransform().GetPosition(), {1, 4, 3});
    // Setting a world position has to run that chain backwards: (5,5,3) less (1,2,3) is (4,3,0),
    // turned back it is (3,-4,0), and halved it is the local position (1.5,-2,0).
    b.GetTransform().SetPosition({5, 5, 3});
    ExpectNear(b.GetTransform().GetPosition(), {5, 5, 3});
    ExpectNear(a.GetTransform().InverseTransformPoint({5, 5, 3}), b.GetTransform().GetLocalPosition());
}

TEST(Transform, ReparentingKeepsWorldPoseAndRefusesCycles)
{
    testsupport::TestApp t;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.GetTransform().SetPosition({3, 0, 0});
    b.GetTransform().SetPosition({5, 1, 0});
    // Without a second argument the world pose is kept, so the local position is recomputed as 5 -
    // 3 = 2 on x.
    b.GetTransform().SetParent(&a.GetTransform());
    ExpectNear(b.GetTransform().GetPosition(), {5, 1, 0});
    ExpectNear(b.GetTransform().GetLocalPosition(), {2, 1, 0});
    // This would put a parent under its own child and close a loop. The call is ignored without an
    // exception: a stays a root and b stays under it.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(t.app().GetActiveScene().FindByPath("a/b"), &b);
}

TEST(Transform, MoveTowardsNeverOvershoots)
{
    // A step of 5 exceeds the distance of 1, so the target itself comes back and exact equality
    // holds.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), (Vector3{1, 0, 0}));
    Vector3 v = Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 2.5f);
    EXPECT_FLOAT_EQ(v.x, 2.5f);
}

// The physics layer pushes a body only when this reading changes: a missed change leaves a collider behind
// its object, a spurious one costs a shape rebuild.
TEST(Transform, VersionChangesExactlyWhenTheWorldPoseMayHave)
{
    testsupport::TestApp t;
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root);
    GameObject& leaf = GameObject::Create("leaf", &mid);
    GameObject& below = GameObject::Create("below", &leaf);
    GameObject& sibling = GameObject::Create("sibling", &mid);
    GameObject& other = GameObject::Create("other");
    Transform& watched = leaf.GetTransform();

    struct Case
    {
        const char* what;
        std::function<void()> change;
        // Whether the version must differ after the change. Re-parenting back expects true
        // although the world pose is kept, so a new version means the pose may have changed, not
        // that it did.
        bool moves;
    };
    const Case cases[] = {
        {"root moved",
         [&] {
             root.GetTransform().SetPosition({1, 0, 0});
         },
         true},
        {"root turned",
         [&] {
             root.GetTransform().Rotate({0, 180, 0});
         },
         true},
        {"mid scaled",
         [&] {
             mid.GetTransform().SetLocalScale({2, 2, 1});
         },
         true},
        {"leaf moved",
         [&] {
             watched.SetLocalPosition({0, 3, 0});
         },
         true},
        {"sibling moved",
         [&] {
             sibling.GetTransform().SetPosition({4, 4, 0});
         },
         false},
        {"child moved",
         [&] {
             // The watched leaf is this object's parent, and changes travel down the chain, never
             // up.
             below.GetTransform().SetPosition({5, 0, 0});
         },
         false},
        {"unrelated moved",
         [&] {
             other.GetTransform().SetPosition({6, 0, 0});
         },
         false},
        // The leaf's own change is the newest on its chain; under a parent that changed longer ago its
        // world pose still jumps.
        {"leaf moved, then re-parented under an older parent",
         [&]
         {
             watched.SetLocalPosition({0, 1, 0});
             // Passing false keeps the local position (0,1,0), now read relative to other at
             // (6,0,0), so the leaf jumps to (6,1,0).
             watched.SetParent(&other.GetTransform(), false);
         },
         true},
        {"re-parented back, keeping its world pose", [&] { watched.SetParent(&mid.GetTransform()); }, true},
        {"nothing", [] {}, false},
    };
    for (const Case& c : cases)
    {
        // Only a difference matters here; nothing relies on the version growing.
        const uint32_t before = watched.GetVersion();
        c.change();
        EXPECT_EQ(watched.GetVersion() != before, c.moves) << c.what;
    }
}

// World poses are kept between reads: a change anywhere up the chain must show in the next read.
TEST(Transform, WorldPoseReadAfterEachChangeUpTheChainIsCurrent)
{
    testsupport::TestApp t;
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root);
    GameObject& leaf = GameObject::Create("leaf", &mid);
    GameObject& other = GameObject::Create("other");
    root.GetTransform().SetPosition({1, 0, 0});
    mid.GetTransform().SetLocalPosition({0, 2, 0});
    leaf.GetTransform().SetLocalPosition({3, 0, 0});
    other.GetTransform().SetPosition({10, 0, 0});
    const Transform& watched = leaf.GetTransform();

    struct Case
    {
        const char* what;
        std::function<void()> change;
        Vector3 position;
        Vector3 euler;
    };
    // Expected values accumulate. The leaf starts at 1 + 3 = 4 on x and 2 on y. Moving the root to
    // 0 gives 3, and the half turn flips it to -3. Scaling mid doubles the leaf's offset to 6, and
    // mid's quarter turn then points that offset up: 2 + 6 = 8 on y. Under other, with the local
    // position kept, it is 10 + 3 = 13.
    const Case cases[] = {
        {"as built", [] {}, {4, 2, 0}, {0, 0, 0}},
        {"root moved",
         [&] {
             root.GetTransform().SetPosition({0, 0, 0});
         },
         {3, 2, 0},
         {0, 0, 0}},
        {"root turned half about y",
         [&] {
             root.GetTransform().Rotate({0, 180, 0});
         },
         {-3, 2, 0},
         {0, 180, 0}},
        {"mid scaled",
         [&] {
             mid.GetTransform().SetLocalScale({2, 2, 1});
         },
         {-6, 2, 0},
         {0, 180, 0}},
        {"mid turned a quarter about z",
         [&] { mid.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         {0, 8, 0},
         {0, 180, 90}},
        {"leaf re-parented under another",
         [&] { leaf.GetTransform().SetParent(&other.GetTransform(), false); },
         {13, 0, 0},
         {0, 0, 0}},
        {"the other moved",
         [&] {
             other.GetTransform().SetPosition({10, 5, 0});
         },
         {13, 5, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        (void)watched.GetPosition(); // read before the change, as a monster reads the hero every frame
        (void)watched.GetRotation();
        c.change();
        ExpectNear(watched.GetPosition(), c.position);
        EXPECT_TRUE(watched.GetRotation().ApproximatelyEquals(Quaternion::Euler(c.euler), 1e-4f));
    }
}
