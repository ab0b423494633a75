/*
 * Drives the hero's motor with simulated input and checks jumps, landings, ground detection,
 * turning, running and sounds. A jump is recognised by its speed: the fixture computes the upward
 * velocity that a launch leaves after its step and compares the body's velocity with it. A press
 * takes two frames to show, so the helper taps, steps and then looks. Tests that jump from the
 * ground first wait until the hero has settled, because the two jumps are counted from there. The
 * smoothing function is tested alone, without a world.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/player/CharacterController2D.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::HeroWorld;

namespace
{

class MotorWorld : public HeroWorld
{
protected:
    // Every jump zeroes the vertical speed and adds the same push, so right after its step the hero
    // always rises at exactly this speed, however it was moving before.
    float LaunchSpeed()
    {
        // One step of the push plus one step of gravity, which already acts in the step of the
        // launch.
        return Motor().m_JumpForce / Body().GetMass() * kStep +
               Physics2D::GetGravity().y * Body().GetGravityScale() * kStep;
    }
    bool IsLaunchSpeed(float vy) { return std::abs(vy - LaunchSpeed()) < 1e-3f; }

    // A press is read in the frame after it happens, and the motor acts on it in the next fixed step,
    // which opens the frame after that. True when that step launched the hero.
    bool PressJumpAndSeeLaunch()
    {
        Tap("Jump");
        Frames(2);
        return IsLaunchSpeed(Body().GetVelocity().y);
    }

    // Tests the speed after each frame. Gravity changes it again in the next step, so one launch
    // is counted once. The callback runs before its frame, so a tap made there is read in that
    // same frame.
    int LaunchesOver(int frames, const std::function<void(int)>& perFrame = {})
    {
        int launches = 0;
        for (int i = 0; i < frames; ++i)
        {
            // An empty std::function throws when called, so the default argument has to be
            // skipped.
            if (perFrame)
            {
                perFrame(i);
            }
            Frames(1);
            launches += IsLaunchSpeed(Body().GetVelocity().y) ? 1 : 0;
        }
        return launches;
    }
};

} // namespace

TEST(MotorSmoothing, MatchesTheCriticallyDampedFormulaAndNeverOvershoots)
{
    Vector3 rate;
    Vector3 v = game::CharacterController2D::SmoothDamp({0, 0, 0}, {8, 0, 0}, rate, 0.05f, 0.02f);
    // omega = 40, x = 0.8: factor = 1 / (1 + 0.8 + 0.3072 + 0.12032)
    float factor = 1.0f / (1.0f + 0.8f + 0.48f * 0.64f + 0.235f * 0.512f);
    // Start minus target is 0 - 8 = -8, so temp is 40 * -8 * 0.02 = -6.4. With a factor of about
    // 0.449 the first step reaches about 1.535 and leaves a rate of about 114.9.
    float change = -8.0f;
    float temp = (0.0f + 40.0f * change) * 0.02f;
    EXPECT_NEAR(v.x, 8.0f + (change + temp) * factor, 1e-4f);
    EXPECT_NEAR(rate.x, (0.0f - 40.0f * temp) * factor, 1e-3f);
    // The rate is carried from call to call, so the loop continues the same motion. Its 100 steps
    // cover 2 s, 40 times the smoothing time, which is ample to arrive.
    for (int i = 0; i < 100; ++i)
    {
        v = game::CharacterController2D::SmoothDamp(v, {8, 0, 0}, rate, 0.05f, 0.02f);
        ASSERT_LE(v.x, 8.0f);
    }
    EXPECT_NEAR(v.x, 8.0f, 1e-3f);
}

TEST_F(MotorWorld, GroundJumpPlusOneAirJumpAndAThirdPressIsRefused)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    int launches = LaunchesOver(60,
                                [&](int i)
                                {
                                    // The presses give a ground jump, an air jump and a refusal.
                                    // Launches count what the body did, numOfJumps what the motor
                                    // booked.
                                    if (i == 0 || i == 15 || i == 30)
                                    {
                                        Tap("Jump");
                                    }
                                });
    EXPECT_EQ(launches, 2);
    EXPECT_EQ(Motor().numOfJumps, 2);
}

TEST_F(MotorWorld, WalkingOffALedgeLeavesTwoAirJumpsEachRestartingTheJumpAnimation)
{
    // The piece is 4 wide around x = 0, so its edge lies at 2, half a unit from where the hero
    // starts.
    Ground({0, -0.5f}, {4, 1});
    Hero({1.5f, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    Axis(1.0f);
    for (int i = 0; i < 100 && Motor().m_Grounded; ++i)
    {
        Frames(1);
    }
    Axis(0.0f);
    Frames(3);
    ASSERT_FALSE(Motor().m_Grounded);
    // Falling off the edge does not use up a jump, so both are still there in the air.
    EXPECT_EQ(Motor().numOfJumps, 0);
    Animator& animator = *hero->GetComponent<Animator>();
    int launches = 0;
    for (int jumpNo = 0; jumpNo < 3; ++jumpNo)
    {
        // Gives the animation time to run on, so that a low normalized time after the next launch
        // means it was started again.
        Frames(8);
        if (PressJumpAndSeeLaunch())
        {
            ++launches;
            EXPECT_EQ(animator.CurrentStateName(0), "Player_jump");
            EXPECT_LT(animator.NormalizedTime(0), 0.2f) << "each air jump restarts the jump animation";
        }
    }
    EXPECT_EQ(launches, 2);
}

TEST_F(MotorWorld, EveryJumpCancelsTheFallSoAirJumpsRiseAlike)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    // Makes a ground jump, waits, makes an air jump and returns the speed of the second. It lands
    // before returning, so that the next call has both jumps again.
    auto airJumpSpeed = [&](int waitFrames, float& speedBefore)
    {
        EXPECT_TRUE(PressJumpAndSeeLaunch());
        Frames(waitFrames);
        speedBefore = Body().GetVelocity().y;
        EXPECT_TRUE(PressJumpAndSeeLaunch());
        float vy = Body().GetVelocity().y;
        EXPECT_TRUE(SettleOnGround());
        return vy;
    };
    float apexSpeed = 0.0f;
    float fallSpeed = 0.0f;
    float nearApex = airJumpSpeed(17, apexSpeed);
    float fallingFast = airJumpSpeed(30, fallSpeed);
    // Without a clear difference in the speeds before the air jumps, the equal speeds after them
    // would prove nothing.
    ASSERT_LT(fallSpeed, apexSpeed - 2.0f) << "the second case really is falling fast";
    EXPECT_NEAR(nearApex, fallingFast, 1e-3f);
}

TEST_F(MotorWorld, LandingRaisesTheEventOncePerGroundCollider)
{
    Ground({0, -0.5f}, {40, 1});
    Ground({0, -0.45f}, {40, 1}); // a second, overlapping ground piece
    Hero({0, 2.0f, 0});
    int landings = 0;
    Motor().OnLandEvent.AddListener([&] { ++landings; });
    for (int i = 0; i < 200 && !Motor().m_Grounded; ++i)
    {
        Frames(1);
    }
    // A single fall reaches both pieces, and each raises the event once, which makes 2.
    EXPECT_EQ(landings, 2);
    Frames(10);
    EXPECT_EQ(landings, 2) << "standing still raises nothing more";
}

TEST_F(MotorWorld, ThePlayersOwnCollidersNeverCountAsGround)
{
    Hero({0, 5.0f, 0});
    hero->SetLayer(9); // its own capsule now sits on a ground layer, right around the check point
    Frames(1);
    EXPECT_FALSE(Motor().m_Grounded);
    // The hero now falls onto a separate collider. This shows that the first result came from
    // skipping its own colliders, not from a check that finds nothing.
    Ground({0, 3.0f}, {1, 1});
    Frames(30);
    EXPECT_TRUE(Motor().m_Grounded) << "another object's collider on a ground layer does count";
}

TEST_F(MotorWorld, WithoutAirControlTheAirborneHeroKeepsItsVelocityAndFacing)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    Motor().m_AirControl = false;
    ASSERT_TRUE(SettleOnGround());
    Axis(1.0f);
    Frames(20);
    ASSERT_TRUE(PressJumpAndSeeLaunch());
    float vx = Body().GetVelocity().x;
    // The hero must really be moving, or keeping its velocity under opposite input would be no
    // test.
    ASSERT_GT(vx, 5.0f);
    Axis(-1.0f);
    Frames(10);
    EXPECT_NEAR(Body().GetVelocity().x, vx, 1e-3f);
    EXPECT_TRUE(Motor().m_FacingRight);
    EXPECT_TRUE(PressJumpAndSeeLaunch()) << "air jumps still work";
}

TEST_F(MotorWorld, ATurnMirrorsTheSwordPointAndTwoTurnsRestoreIt)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    Transform* sword = hero->GetTransform().Find("SwordPoint");
    // Measured in world space, so the offset changes sign when the hero turns and is unaffected by
    // how far it has run.
    auto offset = [&]
    {
        return sword->GetPosition().x - hero->GetTransform().GetPosition().x;
    };
    float start = offset();
    ASSERT_GT(start, 0.0f);
    Axis(-1.0f);
    Frames(2);
    EXPECT_FALSE(Motor().m_FacingRight);
    EXPECT_NEAR(offset(), -start, 1e-3f);
    EXPECT_LT(hero->GetTransform().Right().x, 0.0f);
    Axis(0.0f);
    Frames(5);
    EXPECT_FALSE(Motor().m_FacingRight) << "no input never turns the hero";
    Axis(1.0f);
    Frames(2);
    EXPECT_TRUE(Motor().m_FacingRight);
    EXPECT_NEAR(offset(), start, 1e-3f);
}

TEST_F(MotorWorld, TwoPressesBetweenFixedStepsAreOneRequestAndARefusedOneIsStillCleared)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    // The jump flag holds one pending request: a frame that reads a press sets it and the fixed
    // step clears it. A second press before that step finds it already set, so two presses cost
    // one jump.
    auto& controller = *hero->GetComponent<game::PlayerMovTarvix>();
    // Frames of 0.005 s: four of them make one fixed step, so both presses land before it.
    Frames(4, 0.005f);
    Tap("Jump");
    Frames(1, 0.005f);
    EXPECT_TRUE(controller.jump);
    Tap("Jump");
    Frames(1, 0.005f);
    EXPECT_EQ(Motor().numOfJumps, 0);
    Frames(2, 0.005f); // the fixed step
    EXPECT_EQ(Motor().numOfJumps, 1);
    EXPECT_FALSE(controller.jump);
    Frames(4);
    ASSERT_TRUE(PressJumpAndSeeLaunch());
    EXPECT_EQ(Motor().numOfJumps, 2);
    Tap("Jump"); // no jumps left: refused, yet the request does not linger
    Frames(2);
    EXPECT_EQ(Motor().numOfJumps, 2);
    EXPECT_FALSE(controller.jump);
    EXPECT_TRUE(hero->GetComponent<Animator>()->GetBool("Jump")) << "the flag stays until the next landing";
}

TEST_F(MotorWorld, HoldingFullRightAsksForRunSpeedTimesTheStep)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    Axis(1.0f);
    // The speed is smoothed towards its target, so it needs time to get there. With a step of 0.02
    // s the expected value is a fifth of runSpeed; a runSpeed of 40 would give 8.
    Frames(40);
    auto& controller = *hero->GetComponent<game::PlayerMovTarvix>();
    EXPECT_FLOAT_EQ(hero->GetComponent<Animator>()->GetFloat("Speed"), controller.runSpeed);
    EXPECT_NEAR(Body().GetVelocity().x, controller.runSpeed * kStep * 10.0f, 0.05f);
}

TEST_F(MotorWorld, RunningPlaysFootstepsFromTheRunAnimationAndLandingPlaysItsSound)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 1.0f, 0});
    auto& sounds = *t.app().Get<AudioRecorder>();
    ASSERT_TRUE(SettleOnGround());
    EXPECT_GE(sounds.Count("land", AudioEventKind::OneShot), 1u);
    // Drops the events of the landing, so that the counts below belong to the run alone.
    sounds.Clear();
    Axis(1.0f);
    Frames(50); // one second of running: the run cycle calls MoveSoundGenerator twice per loop
    EXPECT_EQ(hero->GetComponent<Animator>()->CurrentStateName(0), "Player_run");
    EXPECT_GE(sounds.Count("footstep", AudioEventKind::OneShot), 4u);
    const AudioEvent* step = sounds.Last("footstep", AudioEventKind::OneShot);
    ASSERT_NE(step, nullptr);
    EXPECT_FLOAT_EQ(step->volume, 0.6f);
}
