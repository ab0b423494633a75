/*
 * Steps moving hazards and a turning monster frame by frame and compares their transforms with
 * hand-computed values. The spike tests follow height over time, including the rests at both ends,
 * while the blade and monster tests look at rotation. Some tests set the global time scale to zero
 * to separate motion counted per frame from motion that depends on game time, and set it back to
 * one before they go on.
 */
#include "HazardWorld.h"
#include "engine/core/Time.h"
#include "game/enemies/SmallFireEnemyFlip.h"
#include "game/hazards/SpikeMovement.h"
#include "game/hazards/SpikeRotator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace
{

class Movers : public hazardtest::HazardWorld
{
protected:
    game::SpikeMovement& Spike(Json fields, Vector3 at = {0, 0, 0})
    {
        fields["type"] = "SpikeMovement";
        return *Spawn({{"name", "Spike"}, {"components", {fields}}}, at).GetComponent<game::SpikeMovement>();
    }
    static float Y(const Component& c) { return c.GetTransform().GetPosition().y; }
};

} // namespace

TEST_F(Movers, ASpikeStepsUpRestsStepsHomeAndRestsLongerBeforeSettingOffAgain)
{
    // 0.1 a frame over 2 units: 20 frames a way; rests of 0.5 s (25 frames) and 0.5 + 0.3 s at home.
    game::SpikeMovement& spike = Spike(
        {{"startPos", 0}, {"targetPos", 2}, {"speed", 0.1}, {"DownUpSpeed", 0.5}, {"TopDownSpeed", 0.3}},
        {3, 0, 0});
    // ys[f] is the height after frame f + 1, so the indices found below are one less than the
    // number of frames run.
    std::vector<float> ys;
    for (int f = 0; f < 200; ++f)
    {
        Frames(1);
        ys.push_back(Y(spike));
        EXPECT_EQ(spike.GetTransform().GetPosition().x, 3.0f);
    }
    // Returns ys.size() when nothing matches. A phase that never comes therefore carries through
    // the later searches and ends at the ASSERT_LT.
    auto firstFrom = [&](size_t from, auto pred)
    {
        for (size_t i = from; i < ys.size(); ++i)
        {
            if (pred(ys[i]))
            {
                return i;
            }
        }
        return ys.size();
    };
    // Repeated steps of 0.1 need not add up to exactly 2, hence the small tolerance.
    const size_t top = firstFrom(0, [](float y) { return std::abs(y - 2.0f) < 1e-5f; });
    EXPECT_NEAR(double(top), 19.0, 1.0) << "20 steps of 0.1";
    const size_t leaves = firstFrom(top, [](float y) { return y < 2.0f - 1e-5f; });
    // 25 frames of rest plus the frame of the first step down make 26.
    EXPECT_NEAR(double(leaves - top), 26.0, 2.0) << "rests 0.5 s at the far end";
    const size_t home = firstFrom(leaves, [](float y) { return std::abs(y) < 1e-5f; });
    // `leaves` is already one step below the top, so 19 of the 20 steps remain.
    EXPECT_NEAR(double(home - leaves), 19.0, 1.0);
    const size_t setsOff = firstFrom(home, [](float y) { return y > 1e-5f; });
    ASSERT_LT(setsOff, ys.size()) << "it sets off again";
    // 0.8 s is 40 frames, less two for rounding. Only the lower bound is checked.
    EXPECT_GE(double(setsOff - home), 40.0 - 2.0) << "at least 0.5 + 0.3 s at home";
}

TEST_F(Movers, ASpikeThatCannotMoveOrHasOneHeightStaysWhereItEnds)
{
    struct Case
    {
        const char* name;
        Json fields;
        float endY;
    };
    // Both spikes start at 0.7. Without speed the first stays there, while the second climbs the
    // 0.3 to its single height in 6 steps of 0.05 and then has nowhere else to go.
    const Case cases[] = {
        {"speed 0", {{"startPos", 0}, {"targetPos", 2}, {"speed", 0}, {"DownUpSpeed", 0.1}}, 0.7f},
        {"one height", {{"startPos", 1}, {"targetPos", 1}, {"speed", 0.05}, {"DownUpSpeed", 0.1}}, 1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::SpikeMovement& spike = Spike(c.fields, {x += 3.0f, 0.7f, 0});
        Frames(150);
        EXPECT_NEAR(Y(spike), c.endY, 1e-5f);
    }
}

TEST_F(Movers, PausedASpikeKeepsStepsButItsRestsNeverEnd)
{
    game::SpikeMovement& spike =
        Spike({{"startPos", 0}, {"targetPos", 1}, {"speed", 0.1}, {"DownUpSpeed", 0.2}, {"TopDownSpeed", 0}});
    Time::SetTimeScale(0.0f);
    // One unit at 0.1 a frame takes 10 frames, so 15 are enough to arrive.
    Frames(15);
    EXPECT_NEAR(Y(spike), 1.0f, 1e-5f) << "the per-frame step does not use the frame time";
    Frames(100);
    EXPECT_NEAR(Y(spike), 1.0f, 1e-5f) << "the rest at the far end never runs out";
    Time::SetTimeScale(1.0f);
    // 25 frames are 0.5 s: about 10 for the 0.2 s rest and 10 for the way down, so the spike
    // cannot be back at the top yet.
    Frames(25);
    EXPECT_LT(Y(spike), 1.0f) << "heading home once the game runs";
}

TEST_F(Movers, ABladeSpinsAtFiftyTimesItsSpeedInDegreesPerSecondAndStopsWhenPaused)
{
    struct Case
    {
        float speed;
        float perFrame; // at 60 frames a second
    };
    // Speed 10 gives 500 degrees a second, or 8.33 a frame. Five frames reach 41.7 degrees, well
    // short of where the angle would wrap.
    for (const Case c : {Case{10.0f, 500.0f / 60.0f}, Case{3.0f, 150.0f / 60.0f}})
    {
        SCOPED_TRACE(c.speed);
        GameObject& blade = Spawn(
            {{"name", "Blade"}, {"components", {{{"type", "SpikeRotator"}, {"speed", c.speed}}}}}, {0, 2, 0});
        for (int f = 1; f <= 5; ++f)
        {
            Frames(1, 1.0f / 60.0f);
            EXPECT_NEAR(blade.GetTransform().GetEulerAngles().z, f * c.perFrame, 1e-3f);
        }
        Time::SetTimeScale(0.0f);
        Frames(10, 1.0f / 60.0f);
        EXPECT_NEAR(blade.GetTransform().GetEulerAngles().z, 5 * c.perFrame, 1e-3f);
        // The scale is global, so the next blade would not turn if it stayed at zero.
        Time::SetTimeScale(1.0f);
        Object::Destroy(&blade);
    }
}

TEST_F(Movers, TheFireMonsterFacesThePlayerAndKeepsItsFacingWithThePlayerExactlyAbove)
{
    GameObject& player = Spawn({{"name", "Player"}}, {0, 0, 0});
    GameObject& monster = Spawn(
        {{"name", "SmallFire"}, {"components", {{{"type", "SmallFireEnemyFlip"}, {"player", "/Player"}}}}},
        {2, 0, 0});
    struct Step
    {
        float playerX;
        float playerY;
        float facingY; // the monster's turn about the vertical axis after the frame
    };
    // The monster stands at x = 2. The player's spot {2, 3} comes up twice with different answers,
    // 180 after standing on the left and 0 after standing on the right, so the result must come
    // from the previous facing.
    const Step steps[] = {{0, 0, 180}, {2, 3, 180}, {5, 0, 0}, {2, 3, 0}, {2, -1, 0}, {1.9f, 0, 180}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "player at " << s.playerX << "," << s.playerY);
        player.GetTransform().SetPosition({s.playerX, s.playerY, 0});
        Frames(1);
        // The right axis points along +x at a turn of 0 and along -x at 180.
        EXPECT_NEAR(monster.GetTransform().Right().x, s.facingY == 0 ? 1.0f : -1.0f, 1e-5f);
    }
}
