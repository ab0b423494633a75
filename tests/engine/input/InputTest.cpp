/*
 * Drives the input system by hand and checks what game code reads through Input in each frame.
 * Events from several sources are recorded as they arrive, and a step of the test app turns them
 * into the values for that frame. Tests therefore set input first, step, and only then read.
 */
#include "engine/input/InputSystem.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Input, PressIsDownInExactlyOneFrameAndHeldUntilReleased)
{
    testsupport::TestApp t;
    InputSystem& in = InstallInput(t.app());
    in.SetButton("Jump", true, InputSource::Touch);
    t.Step(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    t.Step(1);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    in.SetButton("Jump", false, InputSource::Touch);
    t.Step(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST(Input, TapBetweenTwoFramesIsStillSeen)
{
    testsupport::TestApp t;
    InputSystem& in = InstallInput(t.app());
    // Press and release both arrive before the frame starts. Looking only at the final state would
    // lose the tap, so the press has to be remembered until one frame has shown it.
    in.SetButton("Fire1", true, InputSource::Keyboard);
    in.SetButton("Fire1", false, InputSource::Keyboard);
    t.Step(1);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    t.Step(1);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST(Input, SourcesMergeAndOneSourceReleasingDoesNotReleaseAnother)
{
    testsupport::TestApp t;
    InputSystem& in = InstallInput(t.app());
    in.SetButton("Jump", true, InputSource::Keyboard);
    in.SetButton("Jump", true, InputSource::Touch);
    t.Step(1);
    // Touch still holds the button, so the merged state stays down and no release is reported.
    in.SetButton("Jump", false, InputSource::Keyboard);
    t.Step(1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"))
        << "a second source holding an already held button is no press";

    in.SetAxis("Horizontal", 1.0f, InputSource::Keyboard);
    in.SetAxis("Horizontal", 0.7f, InputSource::Controller);
    t.Step(1);
    // The stronger value wins: neither the latest write, 0.7, nor the sum, 1.7.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Drops the keyboard's axis too, which uncovers the controller's 0.7.
    in.ReleaseAll(InputSource::Keyboard);
    t.Step(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.7f);
}

TEST(Input, ValuesChangeOnlyAtFrameStart)
{
    testsupport::TestApp t;
    InputSystem& in = InstallInput(t.app());
    t.Step(1);
    in.SetAxis("Horizontal", -1.0f, InputSource::Script);
    // Still the old value, so code running within one frame sees the same input throughout.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    t.Step(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST(Input, DirectKeys)
{
    testsupport::TestApp t;
    InputSystem& in = InstallInput(t.app());
    ASSERT_TRUE(InputSystem::KeyFromName("Escape"));
    // An unknown name gives an empty result rather than an error.
    EXPECT_FALSE(InputSystem::KeyFromName("Nope"));
    in.SetKey(KeyCode::Escape, true);
    in.SetKey(KeyCode::Escape, false);
    t.Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    t.Step(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(Input, FingersAreLatchedPerFrameAndAQuickTapIsSeenOnce)
{
    testsupport::TestApp t;
    InputSystem& in = InstallInput(t.app());
    in.FingerDown(1, {0.1f, 0.9f});
    in.FingerDown(2, {0.8f, 0.9f});
    // Finger 2 lands and lifts within one frame, so it is listed once with began and ended both
    // set, and is gone in the next.
    in.FingerUp(2);
    t.Step(1);
    ASSERT_EQ(in.GetFingers().size(), 2u);
    EXPECT_TRUE(in.GetFingers()[0].began);
    EXPECT_FALSE(in.GetFingers()[0].ended);
    EXPECT_TRUE(in.GetFingers()[1].began && in.GetFingers()[1].ended);
    in.FingerMove(1, {0.2f, 0.9f});
    t.Step(1);
    ASSERT_EQ(in.GetFingers().size(), 1u);
    EXPECT_FALSE(in.GetFingers()[0].began);
    EXPECT_FLOAT_EQ(in.GetFingers()[0].position.x, 0.2f);
    EXPECT_EQ(in.LastUsedSource(), InputSource::Touch);
    // The last used source changes at once, without waiting for a step, unlike axis and button
    // values.
    in.SetAxis("Horizontal", 1.0f, InputSource::Controller);
    EXPECT_EQ(in.LastUsedSource(), InputSource::Controller);
    in.FingerUp(1);
    // Two steps, because a lifted finger is still listed as ended in the first frame after the
    // lift.
    t.Step(2);
    EXPECT_TRUE(in.GetFingers().empty());
}
