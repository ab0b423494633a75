#include "EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyFlip.h"
#include "game/enemies/EnemyFlipNew.h"
#include "game/enemies/EnemyFollow.h"
#include "game/enemies/EnemyPatrol.h"
#include "game/enemies/ExPatrol.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class Movement : public enemytest::EnemyWorld
{
protected:
    GameObject& Marker(Vector3 at, const char* name = "Marker") { return Spawn({{"name", name}}, at); }
    /// A stand-in for the player: only its tag and position matter here.
    GameObject& Player(Vector3 at) { return Spawn({{"name", "Player"}, {"tag", "Player"}}, at); }
    // A turn is read from the local right axis, which points to -x after a half turn. The 0.99
    // margin absorbs rounding, and an object caught between the two directions counts as facing
    // neither way.
    static bool FacesLeft(const GameObject& go) { return go.GetTransform().Right().x < -0.99f; }
    static bool FacesRight(const GameObject& go) { return go.GetTransform().Right().x > 0.99f; }
};

} // namespace

TEST_F(Movement, ExPatrolWalksBetweenItsMarkersAndTurnsTheFrameAfterArriving)
{
    GameObject& m = Monster({0, 0, 0}, {{"speed", 1.0}}, "ExPatrol");
    auto& patrol = *m.GetComponent<game::ExPatrol>();
    patrol.pointA = &Marker({-1, 0, 0});
    patrol.pointB = &Marker({1, 0, 0});
    struct State
    {
        float x;
        bool isRight;
        bool facesLeft;
    };
    // Entry i holds the state after i + 1 frames, so covering 1 unit in steps of 0.02 takes 50
    // frames and shows up at index 49.
    std::vector<State> frames;
    for (int frame = 0; frame < 220; ++frame)
    {
        Frames(1);
        frames.push_back({m.GetTransform().GetPosition().x, patrol.isRight, FacesLeft(m)});
    }
    // Returns frames.size() when nothing matches, which lets a failed search carry on into the
    // next one. The exact comparison works only because the patrol must land on the marker's own
    // coordinate instead of stopping near it.
    auto firstAt = [&](float x, size_t from)
    {
        for (size_t i = from; i < frames.size(); ++i)
        {
            if (frames[i].x == x)
            {
                return i;
            }
        }
        return frames.size();
    };
    const size_t right = firstAt(1.0f, 0);
    const size_t left = firstAt(-1.0f, right);
    // Guards the indexing below: left is at or after right, so left + 1 being in range covers
    // right + 1 too. A marker that was never reached gives left == frames.size() and stops the
    // test here.
    ASSERT_LT(left + 1, frames.size());
    EXPECT_NEAR(double(right), 49, 1) << "1 unit at 1 unit/s in frames of 0.02 s";
    EXPECT_TRUE(frames[right].isRight) << "arrives without turning";
    EXPECT_FALSE(frames[right + 1].isRight) << "turns on the next frame";
    EXPECT_TRUE(frames[right + 1].facesLeft);
    // The turning frame is spent on the turn alone, so the position must not change in it.
    EXPECT_EQ(frames[right + 1].x, 1.0f);
    // One turning frame plus 2 / 0.02 = 100 walking frames gives 101.
    EXPECT_NEAR(double(left - right), 101, 1) << "a frame to turn, then 2 units back";
    EXPECT_FALSE(frames[left].isRight);
    EXPECT_TRUE(frames[left + 1].isRight);
    EXPECT_FALSE(frames[left + 1].facesLeft);
    for (size_t i = 1; i < frames.size(); ++i)
    {
        ASSERT_GE(frames[i].x, -1.0f) << "never walks past a marker";
        ASSERT_LE(frames[i].x, 1.0f);
        // Samples within 0.1 of a marker are left out, because the turning frame covers no
        // distance and the step that lands on the marker may be a short one.
        if (std::abs(frames[i].x) < 0.9f && std::abs(frames[i - 1].x) < 0.9f)
        {
            EXPECT_NEAR(std::abs(frames[i].x - frames[i - 1].x), 0.02f, 1e-4f) << "speed x frame time";
        }
    }
}

TEST_F(Movement, AnExPatrolMarkerThatMovesAfterStartIsNeverMatched)
{
    GameObject& m = Monster({0, 0, 0}, {{"speed", 1.0}}, "ExPatrol");
    GameObject& b = Spawn({{"name", "B"}}, {1, 0, 0});
    // As a child, B keeps its offset of 1 unit from the monster, so its current position can never
    // be reached.
    b.GetTransform().SetParent(&m.GetTransform());
    auto& patrol = *m.GetComponent<game::ExPatrol>();
    patrol.pointB = &b;
    // 150 frames at 0.02 units each is 3 units of walking, well past the place where B stood at
    // the start. The check for 2.5 leaves some slack.
    Frames(150);
    EXPECT_TRUE(patrol.isRight);
    EXPECT_GT(m.GetTransform().GetPosition().x, 2.5f) << "it keeps chasing the marker it carries";
}

TEST_F(Movement, EnemyAIStopsTheMovementWhileAttackingOrWithThePlayerStrictlyInsideItsRadius)
{
    struct Case
    {
        bool attackPlaying;
        float distance;
        float radius;
        bool moving;
        bool attack;
    };
    // The third row separates the two outputs: a playing attack stops the movement even with the
    // player out of reach, but does not raise Attack. The last two rows sit exactly on the radius,
    // 1.5 against 1.5 and 0 against 0, and must count as outside.
    const Case cases[] = {
        {false, 2.0f, 1.5f, true, false}, {false, 1.0f, 1.5f, false, true}, {true, 2.0f, 1.5f, false, false},
        {true, 1.0f, 1.5f, false, true},  {false, 1.5f, 1.5f, true, false}, {false, 0.0f, 0.0f, true, false},
    };
    GameObject& m = Monster({0, 0, 0}, {{"transform", "."}, {"animator", "."}, {"stoppingDistance", 1.5}},
                            "EnemyAI", {{{"type", "Animator"}, {"controller", "Skeleton"}}});
    auto& ai = *m.GetComponent<game::EnemyAI>();
    auto& patrol = m.AddComponent<game::ExPatrol>();
    auto& follow = m.AddComponent<game::EnemyFollow>();
    GameObject& player = Player({20, 0, 0});
    Animator& anim = *ai.animator;
    // EnemyAI has to pick up both movement components and the player by the end of this frame. The
    // rows below rely on those references, hence the asserts.
    Frames(1);
    ASSERT_EQ(ai.exPatrol.Get(), &patrol);
    ASSERT_EQ(ai.enemyFollow.Get(), &follow);
    ASSERT_EQ(ai.playerTransform.Get(), &player);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.attackPlaying ? "attacking" : "walking") + ", player at " +
                     std::to_string(c.distance) + ", radius " + std::to_string(c.radius));
        ai.stoppingDistance = c.radius;
        // At 20 units the player is outside every radius in the table, so the preparing frame
        // cannot push the animator out of the state chosen by Play.
        player.GetTransform().SetPosition({20, 0, 0});
        anim.Play(c.attackPlaying ? "SkeletonArmedAttack" : "SkeletonArmedWalk");
        Frames(1);
        ASSERT_EQ(anim.CurrentStateName(0), c.attackPlaying ? "SkeletonArmedAttack" : "SkeletonArmedWalk");
        player.GetTransform().SetPosition({c.distance, 0, 0});
        // Starting from true gives the rows that expect false a meaning, since the flag must
        // actually be cleared during the frame.
        anim.SetBool("Attack", true); // each physics step clears it
        Frames(1);
        EXPECT_EQ(patrol.IsEnabled(), c.moving);
        EXPECT_EQ(follow.IsEnabled(), c.moving);
        EXPECT_EQ(anim.GetBool("Attack"), c.attack);
    }
}

TEST_F(Movement, SensingMeasuresInThePlaneFromItsOwnReferenceObject)
{
    GameObject& m = Monster({0, 0, 0}, {{"stoppingDistance", 1.0}}, "EnemyAI");
    GameObject& eye = Spawn({{"name", "Eye"}}, {5, 0, 0});
    eye.GetTransform().SetParent(&m.GetTransform());
    // The player is sqrt(0.5 * 0.5 + 0.5 * 0.5) = 0.71 from the eye but more than 5 units from the
    // monster. Measuring from the monster, or counting the depth of 30, would leave the patrol
    // running.
    m.GetComponent<game::EnemyAI>()->transform = &eye;
    auto& patrol = m.AddComponent<game::ExPatrol>();
    (void)Player({5.5f, 0.5f, -30.0f});
    Frames(1);
    EXPECT_FALSE(patrol.IsEnabled()) << "0.71 from the reference object, depth ignored";
}

TEST_F(Movement, AChaserWithoutAPatrolStillStopsAtItsAttackRadius)
{
    GameObject& m = Monster({0, 0, 0}, {{"transform", "."}, {"stoppingDistance", 1.0}}, "EnemyAI");
    auto& follow = m.AddComponent<game::EnemyFollow>();
    follow.speed = 2.0f;
    // The two radii mean opposite things: EnemyFollow chases inside its 5 units, while EnemyAI
    // halts the chase inside 1. The player at 3 lies between them, so the chase starts.
    follow.stoppingDistance = 5.0f;
    (void)Player({3, 0, 0});
    // 120 frames at 0.04 units would cover 4.8 units, more than enough to reach the player if
    // nothing stopped the chase.
    Frames(120);
    EXPECT_FALSE(follow.IsEnabled());
    const float gap = 3.0f - m.GetTransform().GetPosition().x;
    EXPECT_LT(gap, 1.0f);
    // A step is 2 * 0.02 = 0.04 units, so the last one may carry the monster to a gap of 0.96 at
    // the least.
    EXPECT_GT(gap, 1.0f - 2.0f * kStep - 1e-4f) << "stops within one step of the radius";
}

TEST_F(Movement, EnemyFollowChasesOnlyStrictlyInsideItsRadiusAndLandsOnTheTarget)
{
    struct Case
    {
        Vector3 player;
        Vector3 expected;
    };
    // Monster at (0, 0, 0.5), speed 1, radius 3, one frame of 0.02 s.
    const Case cases[] = {
        {{2, 0, 0}, {0.02f, 0, 0}}, {{0, -2, 0}, {0, -0.02f, 0}}, {{0.01f, 0.01f, 0}, {0.01f, 0.01f, 0}},
        {{3, 0, 0}, {0, 0, 0.5f}},  {{4, 0, 0}, {0, 0, 0.5f}},
    };
    GameObject& player = Player({0, 0, 0});
    GameObject& m = Monster({0, 0, 0.5f}, {{"speed", 1.0}, {"stoppingDistance", 3.0}}, "EnemyFollow");
    Frames(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.player.x) + ", " + std::to_string(c.player.y));
        // Every row needs the starting depth back, because a chase step in the row before has set
        // it to 0.
        m.GetTransform().SetPosition({0, 0, 0.5f});
        player.GetTransform().SetPosition(c.player);
        Frames(1);
        const Vector3 at = m.GetTransform().GetPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
        EXPECT_EQ(at.z, c.expected.z) << "a chase step leaves the monster at depth 0";
    }
}

TEST_F(Movement, PatrolAndChaseOnOneMonsterBothStepInTheSameFrame)
{
    GameObject& m = Monster({0, 0, 0}, {{"speed", 1.0}, {"stoppingDistance", 3.0}}, "EnemyFollow");
    auto& patrol = m.AddComponent<game::ExPatrol>();
    patrol.speed = 0.5f;
    patrol.pointB = &Marker({10, 0, 0});
    (void)Player({2, 0, 0});
    Frames(1);
    const float before = m.GetTransform().GetPosition().x;
    Frames(1);
    // Chase and patrol both head right and neither target is reached, so their steps add up to 1.5
    // * 0.02 = 0.03 units.
    EXPECT_NEAR(m.GetTransform().GetPosition().x - before, (1.0f + 0.5f) * kStep, 1e-5f);
}

TEST_F(Movement, EnemyPatrolTurnsOnlyWhenTheFirstColliderOnItsRayIsAMarker)
{
    struct Case
    {
        const char* markerTag;
        bool blocker;
        bool turns;
    };
    const Case cases[] = {{"EPChecker", false, true}, {"EPChecker", true, false}, {"Untagged", false, false}};
    float x = -20.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.markerTag) + (c.blocker ? " behind another collider" : ""));
        // The spacing of 8 units keeps a ray of length 1 away from the boxes of the other rows.
        x += 8.0f;
        GameObject& m = Monster({x, 0, 0}, {{"raylength", 1.0}}, "EnemyPatrol");
        // The ray starts 0.6 ahead of the monster, outside its own collider, which reaches only
        // 0.25 from the centre. Otherwise that collider could be the first one hit.
        GameObject& eye = Spawn({{"name", "Eye"}}, {x + 0.6f, 0.3f, 0});
        eye.GetTransform().SetParent(&m.GetTransform());
        m.GetComponent<game::EnemyPatrol>()->t = &eye;
        auto box = [&](const char* tag, float at)
        {
            Spawn({{"name", "Box"},
                   {"tag", tag},
                   {"components", {{{"type", "BoxCollider2D"}, {"size", {0.1, 1.0}}, {"isTrigger", true}}}}},
                  {at, 0.5f, 0});
        };
        // The near face of this box is at x + 1.25, 0.65 from the ray origin and so within the ray
        // length of 1. The blocker's near face is at x + 0.85, only 0.25 away, so it is met first.
        box(c.markerTag, x + 1.3f);
        if (c.blocker)
        {
            box("Untagged", x + 0.9f);
        }
        Frames(3);
        auto& patrol = *m.GetComponent<game::EnemyPatrol>();
        EXPECT_EQ(!patrol.facingRight, c.turns);
        // The flag and the actual orientation are checked separately, since one could change
        // without the other.
        EXPECT_EQ(FacesLeft(m), c.turns);
    }
}

TEST_F(Movement, EnemyFlipFacesThePlayerAndKeepsItsMirroringWhenLevel)
{
    for (const char* type : {"EnemyFlip", "EnemyFlipNew"})
    {
        SCOPED_TRACE(type);
        GameObject& player = Player({3, 0, 0});
        // The player is named by its scene path, so it has to be spawned before the monster whose
        // field refers to it.
        GameObject& m = Monster({0, 0, 0}, {{"player", "/Player"}}, type);
        // The lookup by EnemyFlip has to find an EnemyFlipNew as well, which lets one loop drive
        // both types.
        auto* flip = m.GetComponent<game::EnemyFlip>();
        ASSERT_NE(flip, nullptr);
        Frames(1);
        SpriteRenderer& sprite = *flip->SR;
        // Each row: where the player goes, then the mirroring expected; straight above keeps the last one.
        const std::pair<Vector3, bool> steps[] = {
            {{3, 0, 0}, false}, {{0, 4, 0}, false}, {{-3, 0, 0}, true}, {{0, 4, 0}, true}};
        // The point straight above comes once after each side, so code that fell back to a fixed
        // mirroring when level would fail one of the two.
        for (const auto& [at, mirrored] : steps)
        {
            player.GetTransform().SetPosition(at);
            Frames(1);
            EXPECT_EQ(sprite.GetFlipX(), mirrored) << "player at " << at.x << ", " << at.y;
        }
        // Both objects go, and a frame runs, before the next type spawns its own player under the
        // same path.
        Object::Destroy(&player);
        Object::Destroy(&m);
        Frames(1);
    }
}
