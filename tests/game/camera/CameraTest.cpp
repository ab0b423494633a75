/*
 * Drives the shake, follow and slide components through frames of fixed length and checks the
 * camera noise gains and object positions they produce. A shake is requested by raising a flag;
 * the component later clears the flag, and its own gains stay on the noise until its timer has run
 * down. The fixture wires that chain together before its first frame, so every shake test begins
 * with quiet noise. The follower and the slider are tested in apps of their own, where frame
 * length decides whether a fixed step runs at all.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Prefab.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CamMoveInfinite.h"
#include "game/camera/SimpleCameraShakeInVistacam.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using game::SimpleCameraShakeInVistacam;

namespace
{

class Shake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& cam = GameObject::Create("VirtualCamera");
        cam.AddComponent<VirtualCamera>();
        noise = &cam.AddComponent<CameraNoise>();
        noise->m_AmplitudeGain = 0.5f; // whatever the scene sets; the first quiet frame zeroes it
        shake = &GameObject::Create("CameraShake").AddComponent<SimpleCameraShakeInVistacam>();
        // The link is made before the step below, so the first frame already finds the noise and
        // silences it.
        shake->VirtualCamera = cam.GetComponent<VirtualCamera>();
        t.Step(1, 0.02f);
    }

    /// Frames (of 0.02 s) during which the amplitude gain stays at the shake's value.
    int ShakingFrames(int limit = 200)
    {
        // Quiet frames before the shake begins are skipped, and the first quiet frame after it
        // ends the count. A shake that never starts returns 0 after the limit, 4 s by default.
        // Comparing gains exactly works because the component assigns its value unscaled.
        int n = 0;
        for (int i = 0; i < limit; ++i)
        {
            t.Step(1, 0.02f);
            if (noise->m_AmplitudeGain == shake->ShakeAmplitude)
            {
                ++n;
                EXPECT_EQ(noise->m_FrequencyGain, shake->ShakeFrequency);
            }
            else if (n > 0)
            {
                break;
            }
        }
        return n;
    }

    // The app owns the scene; the pointers below only borrow objects that live in it.
    testsupport::GameApp t;
    CameraNoise* noise = nullptr;
    SimpleCameraShakeInVistacam* shake = nullptr;
};

} // namespace

TEST_F(Shake, OneRequestShakesForAboutTwiceItsDurationThenStopsAtOnce)
{
    EXPECT_EQ(noise->m_AmplitudeGain, 0.0f);
    shake->isEnemyDie = true;
    int frames = ShakingFrames();
    EXPECT_NEAR(frames * 0.02f, 2.0f * shake->ShakeDuration, 0.05f);
    EXPECT_EQ(noise->m_AmplitudeGain, 0.0f);
    EXPECT_FALSE(shake->isEnemyDie);
}

TEST_F(Shake, TwoRequestsInOneFrameShakeLikeOne)
{
    auto shake2 = game::CameraShakeRequester::Find(Ref<GameObject>(&shake->GetGameObject()));
    ASSERT_TRUE(shake2);
    // Both requests land before any frame runs, so they raise the same flag. Nothing is queued,
    // and the shake may not last twice as long.
    game::CameraShakeRequester::Request(shake2);
    game::CameraShakeRequester::Request(shake2);
    int frames = ShakingFrames();
    EXPECT_NEAR(frames * 0.02f, 2.0f * shake->ShakeDuration, 0.05f);
}

TEST_F(Shake, APausedShakeDoesNotRunDown)
{
    shake->isEnemyDie = true;
    // The flag stays up for the first part of a shake and the timer runs down only after it is
    // cleared. The pause must fall in that second part to test the countdown.
    for (int i = 0; i < 100 && shake->isEnemyDie; ++i)
    {
        t.Step(1, 0.02f);
    }
    ASSERT_FALSE(shake->isEnemyDie);
    t.Step(3, 0.02f); // running down now
    Time::SetTimeScale(0.0f);
    float left = shake->ShakeElapsedTime;
    ASSERT_GT(left, 0.0f);
    t.Step(100, 0.02f);
    EXPECT_FLOAT_EQ(shake->ShakeElapsedTime, left);
    // While paused the gain stays at the shake's value too, so the picture resumes shaking instead
    // of ending early.
    EXPECT_EQ(noise->m_AmplitudeGain, shake->ShakeAmplitude);
    Time::SetTimeScale(1.0f);
    t.Step(30, 0.02f);
    EXPECT_EQ(noise->m_AmplitudeGain, 0.0f);
}

TEST_F(Shake, WithoutAVirtualCameraRequestsAreStillCleared)
{
    shake->VirtualCamera.Reset();
    shake->isEnemyDie = true;
    // If the flag stayed up without a camera, the old request would still be pending when a camera
    // was assigned later.
    t.Step(30, 0.02f);
    EXPECT_FALSE(shake->isEnemyDie);
}

namespace
{
// Moves its object by code in the fixed step, before the follower (created first).
class Walker : public Component
{
public:
    void FixedUpdate() override { GetTransform().Translate({0.37f, 0.11f, 0.0f}); }
};
} // namespace

TEST(CamFollow, StandsExactlyAtThePlayerPlusOffsetAfterEveryFixedStepAndOnlyThen)
{
    testsupport::GameApp t;
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Walker>();
    auto& follow = GameObject::Create("Cam").AddComponent<game::CamFollow>();
    follow.Player = &player;
    follow.offset = {0, 1, -10};
    for (int i = 0; i < 10; ++i)
    {
        t.Step(1, 0.02f);
        Vector3 expected = player.GetTransform().GetPosition() + follow.offset;
        // Exact equality is intended: the follower does the same single addition. Any smoothing,
        // or following before the walker has moved, would leave a gap.
        EXPECT_EQ(follow.GetTransform().GetPosition(), expected);
    }
    Vector3 before = follow.GetTransform().GetPosition();
    t.Step(1, 0.01f); // no fixed step in this frame
    EXPECT_EQ(follow.GetTransform().GetPosition(), before);
}

TEST(CamMoveInfinite, SlidesAlongItsOwnRightDirection)
{
    testsupport::GameApp t;
    auto& slide = GameObject::Create("Backdrop").AddComponent<game::CamMoveInfinite>();
    slide.speed = 2.0f;
    // 50 frames of 0.02 s make 1 s, so speed 2 covers 2 units. After the half turn its right
    // points to negative x, and 2 s take it from 2 to 2 - 4 = -2.
    t.Step(50, 0.02f);
    EXPECT_NEAR(slide.GetTransform().GetPosition().x, 2.0f, 1e-3f);
    slide.GetTransform().Rotate({0, 180, 0});
    t.Step(100, 0.02f);
    EXPECT_NEAR(slide.GetTransform().GetPosition().x, -2.0f, 1e-3f);
}
