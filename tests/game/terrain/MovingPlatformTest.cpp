/*
 * Runs two kinds of platform, one travelling between two markers and one bobbing on a sine, and
 * checks their paths and how a hero rides them. PointToPoint creates the markers before the
 * platform that refers to them by path. Without a body a platform is moved directly; with a
 * kinematic one it is driven by velocity, which is the case used for riding. The riding tests let
 * the hero land first and then use Watch to compare hero and platform over many frames.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/terrain/MovingPlatFinal.h"
#include "game/terrain/PlatformMoveUnD.h"
#include "game/terrain/TerrainWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using terraintest::TerrainWorld;

namespace
{

class MovingPlatforms : public TerrainWorld
{
protected:
    // Both markers and the starting place are world positions. The platform first heads for b.
    GameObject& PointToPoint(Vector3 at, Vector3 a, Vector3 b, float speed, bool kinematic = false)
    {
        // Fresh marker names each time, so several platforms in one test never share a marker.
        const std::string nameA = "A" + std::to_string(++m_platforms);
        // Uses the number already raised for the first name, so the first call makes the pair A1
        // and B1.
        const std::string nameB = "B" + std::to_string(m_platforms);
        Marker(nameA.c_str(), a);
        Marker(nameB.c_str(), b);
        Json components = Json::array();
        if (kinematic)
        {
            // The body goes in front of the mover in the component list.
            components.push_back(Kinematic());
        }
        components.push_back({{"type", "MovingPlatFinal"},
                              {"pointA", "/" + nameA},
                              {"pointB", "/" + nameB},
                              {"speed", speed}});
        return Platform(at, components);
    }

private:
    int m_platforms = 0;
};

} // namespace

TEST_F(MovingPlatforms, TurnsTheFrameAfterReachingAMarkerAndOnlyThenMovesBack)
{
    // The third step would reach 0.3, so it must be cut short at 0.25. The direction flag is still
    // true there; the fourth frame only turns it, and the fifth goes down to 0.15.
    GameObject& p = PointToPoint({0, 0, 0}, {0, 0, 0}, {0, 0.25f, 0}, 1.0f);
    auto& mover = *p.GetComponent<game::MovingPlatFinal>();
    // Frames of 0.1 s at 1 unit/s: two full steps, the arrival, a frame standing still while it turns,
    // then the way back.
    const float heights[] = {0.1f, 0.2f, 0.25f, 0.25f, 0.15f};
    const bool headingB[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        Frames(1, 0.1f);
        EXPECT_NEAR(p.GetTransform().GetPosition().y, heights[i], 1e-6f);
        EXPECT_EQ(mover.isRight, headingB[i]);
    }
}

TEST_F(MovingPlatforms, MarkersAtItsOwnHeightMakeItShakeInPlace)
{
    // Arrival is judged by height alone. Both markers lie at the platform's height, so it counts
    // as arrived at once and turns each frame: 0.1 towards one marker, then 0.1 back.
    GameObject& p = PointToPoint({0, 0, 0}, {-2, 0, 0}, {2, 0, 0}, 1.0f);
    const float xs[] = {0.1f, 0.0f, 0.1f, 0.0f};
    for (float x : xs)
    {
        Frames(1, 0.1f);
        EXPECT_NEAR(p.GetTransform().GetPosition().x, x, 1e-6f);
    }
}

TEST_F(MovingPlatforms, StandsStillWhileTimeIsStopped)
{
    GameObject& p = PointToPoint({0, 0, 0}, {0, 0, 0}, {0, 3, 0}, 1.0f, true);
    GameObject& bob = Platform({5, 0, 2}, {{{"type", "PlatformMoveUnD"}}});
    // Gets both platforms moving first, so that standing still afterwards is due to the stopped
    // clock.
    Frames(3);
    Time::SetTimeScale(0.0f);
    const Vector3 before = p.GetTransform().GetPosition();
    const Vector3 bobBefore = bob.GetTransform().GetPosition();
    Frames(20);
    // Compared exactly, with no tolerance: not even a small creep is allowed over the 20 frames.
    EXPECT_EQ(p.GetTransform().GetPosition(), before);
    EXPECT_EQ(bob.GetTransform().GetPosition(), bobBefore);
}

TEST_F(MovingPlatforms, AKinematicPlatformReachesItsMarkersExactlyAndTurns)
{
    // Driven by velocity, the body must still stop on the marker heights, or it would never turn.
    GameObject& p = PointToPoint({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 2.0f, true);
    // Both start outside the platform's range of 0 to 1, so the first real heights replace them.
    float highest = -1.0f;
    float lowestAfterTop = 2.0f;
    for (int i = 0; i < 100; ++i)
    {
        Frames(1);
        const float y = p.GetTransform().GetPosition().y;
        highest = std::max(highest, y);
        // Lows are collected only once the top has been reached; otherwise the starting height of
        // 0 would pass as a return. At 2 units/s the trip up and down takes about a second.
        if (highest > 0.999f)
        {
            lowestAfterTop = std::min(lowestAfterTop, y);
        }
    }
    EXPECT_NEAR(highest, 1.0f, 1e-4f);
    EXPECT_NEAR(lowestAfterTop, 0.0f, 1e-4f);
}

TEST_F(MovingPlatforms, AHeroStandingOnAKinematicPlatformRidesItWithoutSlidingOrJitter)
{
    // The markers are given relative to the platform's start, so the same row works at any x.
    struct Row
    {
        const char* what;
        Vector3 a, b;
        float speed;
    };
    const Row rows[] = {
        {"slow, up and down", {0, 0, 0}, {0, 2, 0}, 0.3f},
        {"faster, up and down", {0, 0, 0}, {0, 2, 0}, 1.0f},
        {"slanting", {0, 0, 0}, {3, 2, 0}, 1.0f},
        {"sideways and a little up", {0, 0, 0}, {4, 0.5f, 0}, 1.0f},
    };
    float x = 0.0f;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        // The start and both markers are shifted by the same x. Each row gets its own stretch, 20
        // units from the last.
        GameObject& p = PointToPoint({x, 0, 0}, {x + r.a.x, r.a.y, 0}, {x + r.b.x, r.b.y, 0}, r.speed, true);
        Hero({x, 0.3f, 0});
        ASSERT_TRUE(Landed());
        // Taken after the landing, so the fall onto the platform does not count as being carried.
        const Vector3 start = hero->GetTransform().GetPosition();
        // Long enough to arrive, turn and come part of the way back.
        const int frames = int((r.b - r.a).Magnitude() / r.speed / kStep) + 40;
        // A tenth of a tile over the whole ride (the steering catching up when the platform starts and
        // turns), and never a pixel (1/32) from one frame to the next.
        const Ride ride = Watch(p, frames);
        EXPECT_LT(ride.drift.x, 0.1f);
        EXPECT_LT(ride.drift.y, 0.1f);
        EXPECT_LT(ride.jitter.x, 1.0f / 32.0f);
        EXPECT_LT(ride.jitter.y, 1.0f / 32.0f);
        EXPECT_TRUE(Motor().m_Grounded);
        // Measured after the platform has turned. The slow row needs 2 / 0.3, about 6.7 s, to
        // arrive, and even on its way back it is well over 0.3 from the start.
        const Vector3 moved = hero->GetTransform().GetPosition() - start;
        EXPECT_GT(moved.Magnitude(), 0.3f) << "carried, not left behind";
        // Hero and platform both go before the next row, with one frame for the removal to take
        // effect.
        Object::Destroy(hero);
        Object::Destroy(&p);
        Frames(1);
        x += 20.0f;
    }
}

TEST_F(MovingPlatforms, AMissingMarkerIsReportedOnceAndThePlatformStaysPut)
{
    // Only the first marker exists and pointB is left out, so the mover finds it empty when it
    // starts.
    Marker("A", {0, 0, 0});
    GameObject& p = Platform({1, 1, 0}, {{{"type", "MovingPlatFinal"}, {"pointA", "/A"}}});
    // Thirty frames would give many warnings if the check were repeated each frame.
    Frames(30);
    EXPECT_EQ(p.GetTransform().GetPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(Warnings("object \"Platform\": MovingPlatFinal.pointB is empty; the component stays idle"), 1u);
}

TEST_F(MovingPlatforms, ABobbingPlatformFollowsTheSineOfTheGameClockAtDepthZero)
{
    // The starting height of 1 is the middle of the bob. The depth starts at 2 so that the check
    // for 0 shows the mover setting it.
    GameObject& p = Platform({4, 1, 2}, {{{"type", "PlatformMoveUnD"}, {"speed", 3}, {"maxDistance", 2}}});
    for (int i = 0; i < 40; ++i)
    {
        Frames(1);
        const double t = Time::GameTime();
        const Vector3 at = p.GetTransform().GetPosition();
        // At a game time of 0.5 s this expects 1 + sin(1.5) * 2, about 2.995. The assert ends the
        // test at the first frame that is off instead of failing 40 times.
        ASSERT_NEAR(at.y, 1.0 + std::sin(t * 3.0) * 2.0, 1e-5) << "at game time " << t;
        ASSERT_EQ(at.x, 4.0f);
        ASSERT_EQ(at.z, 0.0f);
    }
}

TEST_F(MovingPlatforms, AHeroRidesAKinematicBobbingPlatformWithoutJitter)
{
    GameObject& p = Platform({0, 0, 0}, {Kinematic(), {{"type", "PlatformMoveUnD"}}});
    // Dropped from higher than in the other riding test, because this platform may rise 1 unit
    // before he lands.
    Hero({0, 1.5f, 0});
    ASSERT_TRUE(Landed());
    // Two periods of the default bob (about 2.1 s each): 1 unit up and down at up to 3 units/s.
    const Ride ride = Watch(p, 210);
    // The platform moves only up and down, so the sideways limit is much tighter than the 0.1
    // allowed for height.
    EXPECT_LT(ride.drift.x, 0.02f);
    EXPECT_LT(ride.drift.y, 0.1f);
    EXPECT_LT(ride.jitter.y, 1.0f / 32.0f);
    EXPECT_TRUE(Motor().m_Grounded);
}
