/*
 * Checks that changed device options reach what the player sees: the size, side and opacity of the
 * touch controls, and the camera noise. Each test edits the stored options, lets one frame run,
 * then measures the drawn layout, the image colours or the noise offset. Two tests also press a
 * drawn control through the input system, which ties the picture to the area that reacts to a
 * finger.
 */
#include "RenderFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/prefs/DeviceOptionsStore.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchControls.h"

using namespace engine;

namespace rendertest
{
namespace
{

using TC = TouchControl;

class DeviceOptionsDisplay : public RenderFixture
{
protected:
    // The step at the end gives the controls a frame to lay themselves out, so tests can measure
    // the default layout straight away.
    DeviceOptionsDisplay()
    {
        GameObject& o = GameObject::Create("Controls");
        o.AddComponent<Canvas>();
        controls = &o.AddComponent<TouchControls>();
        t.Step(1);
    }
    // Edits a copy of the current options and stores it whole, so earlier changes in the same test
    // persist. The plain function pointer accepts only lambdas without captures. The step is
    // needed because the controls pick up options in a frame.
    void Change(void (*edit)(DeviceOptions&))
    {
        DeviceOptionsStore& store = *app().Get<DeviceOptionsStore>();
        DeviceOptions o = store.Get();
        edit(o);
        store.Set(o);
        t.Step(1);
    }
    UiRect Drawn(TC c) const { return controls->GetLayout().Drawn(c); }
    float Alpha(TC c) const { return controls->GetControlObject(c)->GetComponent<Image>()->GetColor().a; }

    // Points at a component held by its game object; the fixture does not delete it.
    TouchControls* controls = nullptr;
};

TEST_F(DeviceOptionsDisplay, ControlSizeTakesEffectInTheNextFrameAndTheLargestStillFits)
{
    const float normal = Drawn(TC::Sword).width;
    Change([](DeviceOptions& o) { o.controlsScale = 0.5f; });
    // Measured against the width at the default options, not against the previous change.
    EXPECT_NEAR(Drawn(TC::Sword).width, normal * 0.5f, 0.01f);
    Change([](DeviceOptions& o) { o.controlsScale = 1.5f; });
    EXPECT_NEAR(Drawn(TC::Sword).width, normal * 1.5f, 0.01f);

    Change([](DeviceOptions& o) { o.controlsScale = 2.0f; });
    // At 2.0 the test asks only for more than the 1.5 size, not for exactly double, as the layout
    // must also fit the canvas.
    EXPECT_GT(Drawn(TC::Sword).width, normal * 1.5f);
    // However big, the running pair and the action group never touch, and all stay on the canvas.
    EXPECT_LT(Drawn(TC::Right).Max().x, Drawn(TC::Sword).x);
    EXPECT_LE(Drawn(TC::Jump).Max().x, float(LogicalScreen::kWidth));
    EXPECT_LE(Drawn(TC::Spell).Max().y, float(LogicalScreen::kHeight));
    const UiRect spell = Drawn(TC::Spell);
    const UiRect pause = Drawn(TC::Pause);
    // Two rectangles are apart if they are separated along either axis, so one of the two
    // conditions is enough.
    EXPECT_TRUE(spell.Max().x < pause.x || pause.Max().y < spell.y) << "spell and pause apart";
}

TEST_F(DeviceOptionsDisplay, LeftHandedPutsTheActionsOnTheLeftAndKeepsLeftBeforeRight)
{
    Change([](DeviceOptions& o) { o.leftHanded = true; });
    EXPECT_LT(Drawn(TC::Jump).x, Drawn(TC::Left).x);
    // Compares the sword's right edge with the left button's left edge, so the groups must not
    // overlap, not merely be in order.
    EXPECT_LT(Drawn(TC::Sword).Max().x, Drawn(TC::Left).x);
    EXPECT_LT(Drawn(TC::Left).x, Drawn(TC::Right).x);
    EXPECT_GT(Drawn(TC::Pause).x, float(LogicalScreen::kWidth) / 2.0f) << "pause stays top right";

    // A finger on the mirrored jump button jumps.
    InputSystem& input = *app().Get<InputSystem>();
    const Vector2 jump = Drawn(TC::Jump).Center();
    // Finger positions run from 0 to 1 with y downwards, while the layout's y runs upwards, hence
    // the flip: a quarter of the way up the canvas becomes 0.75.
    input.FingerDown(3, {jump.x / LogicalScreen::kWidth, 1.0f - jump.y / LogicalScreen::kHeight});
    t.Step(1);
    EXPECT_TRUE(input.GetButton("Jump"));
    // The running buttons must not react to a press at the jump button's new place.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(DeviceOptionsDisplay, OpacityTintsTheFreeControlsAndHeldStaysStronger)
{
    Change([](DeviceOptions& o) { o.controlsOpacity = 0.3f; });
    EXPECT_FLOAT_EQ(Alpha(TC::Jump), 0.3f);
    Change([](DeviceOptions& o) { o.controlsOpacity = 1.0f; });
    EXPECT_FLOAT_EQ(Alpha(TC::Left), 1.0f);
    Change([](DeviceOptions& o) { o.controlsOpacity = 0.2f; });
    InputSystem& input = *app().Get<InputSystem>();
    const Vector2 left = Drawn(TC::Left).Center();
    input.FingerDown(4, {left.x / LogicalScreen::kWidth, 1.0f - left.y / LogicalScreen::kHeight});
    t.Step(1);
    // Only Left is held, so Right shows the plain opacity for comparison. The low setting of 0.2
    // leaves room for the held control to be stronger.
    EXPECT_GT(Alpha(TC::Left), Alpha(TC::Right));
}

TEST_F(DeviceOptionsDisplay, ReducedMotionStillsTheCameraNoise)
{
    CameraNoise& noise = GameObject::Create("Noise").AddComponent<CameraNoise>();
    noise.amplitude = 0.5f;
    noise.m_AmplitudeGain = 2.0f;
    noise.Advance(0.37f);
    const Vector2 shaking = noise.GetOffset();
    // Makes sure there is a shake to remove; otherwise the zero offset below would prove nothing.
    ASSERT_GT(std::abs(shaking.x) + std::abs(shaking.y), 0.01f);
    Change([](DeviceOptions& o) { o.reducedMotion = true; });
    EXPECT_EQ(noise.GetOffset(), (Vector2{0.0f, 0.0f}));
}

} // namespace
} // namespace rendertest
