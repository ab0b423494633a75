/*
 * Drives the on-screen touch controls with simulated fingers and checks what the game would read
 * from the input layer. A test places fingers in canvas pixels, usually at the centre of a drawn
 * control, steps a frame so the controls read them, then looks at the axis, buttons and keys. The
 * remaining tests check the layout geometry, menu buttons taking priority over the controls,
 * refusal of bad settings, and hiding while another input device is in use. Finger ids tie a down,
 * its moves and its up together, so an id has to be lifted before a test reuses it.
 */
#include "RenderFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TouchControls.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <iterator>
#include <vector>

using namespace engine;
using ::testing::HasSubstr;

namespace rendertest
{
namespace
{

using TC = TouchControl;

/// Stands in for the game method a menu button is wired to.
class ClickCounter : public Component
{
public:
    int count = 0;
    void Count() { ++count; }
};

/// What the game reads from the input layer in one frame.
struct Read
{
    // Raw horizontal axis: -1 for left, 1 for right, and 0 for neither or for both together.
    float axis;
    bool jump, fire1, fire2;
    // Member-by-member equality lets a single EXPECT_EQ also prove that the controls not under
    // test stayed released.
    bool operator==(const Read&) const = default;
};

class TouchControlsTest : public RenderFixture
{
protected:
    // Runs before each test body, so the type and its method are known by the time a scene names
    // "ClickCounter" and wires a button to "Count".
    TouchControlsTest()
    {
        registry.Register<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count);
    }

    InputSystem& input() { return *app().Get<InputSystem>(); }
    TouchControls& controls(const std::string& path = "Controls")
    {
        return *Find(path).GetComponent<TouchControls>();
    }
    /// Where a control is drawn, in canvas pixels.
    UiRect Drawn(TC c) { return controls().GetLayout().Drawn(c); }

    // Canvas pixels have y pointing up, while finger positions are fractions of the screen with y
    // pointing down. Canvas y 0 therefore becomes 1, and y kHeight becomes 0.
    static Vector2 ToScreen(Vector2 canvas)
    {
        return {canvas.x / LogicalScreen::kWidth, 1.0f - canvas.y / LogicalScreen::kHeight};
    }
    // The event only reaches the input system here; the controls act on it when the next frame is
    // stepped.
    void Down(int64_t id, Vector2 canvas) { input().FingerDown(id, ToScreen(canvas)); }
    void Move(int64_t id, Vector2 canvas) { input().FingerMove(id, ToScreen(canvas)); }
    void Up(int64_t id) { input().FingerUp(id); }

    /// The controls read this frame's fingers before any game hook, so one frame settles a change.
    void Settle() { t.Step(1); }
    // The order of the values must match the members of Read, as they are filled in by position.
    Read Now()
    {
        return {input().GetAxisRaw("Horizontal"), input().GetButton("Jump"), input().GetButton("Fire1"),
                input().GetButton("Fire2")};
    }

    // The text is pasted right after the type string, so extra fields must start with a comma; the
    // empty default gives a component with default settings.
    void LoadControls(const std::string& fields = "")
    {
        LoadScene(R"({"objects": [{"name": "Controls", "components": [{"type": "Canvas"},
            {"type": "TouchControls")" +
                  fields + "}]}]}");
    }
};

TEST_F(TouchControlsTest, SeveralFingersRunAndActTogether)
{
    LoadControls();
    // Id -1 plays the mouse here, and other ids are touch fingers.
    Down(-1, Drawn(TC::Left).Center());
    Down(7, Drawn(TC::Jump).Center());
    Settle();
    EXPECT_EQ(Now(), (Read{-1.0f, true, false, false})) << "the mouse and a finger at once";
    Up(-1);
    Settle();
    EXPECT_EQ(Now(), (Read{0.0f, true, false, false})) << "lifting one finger leaves the other's hold";
    Up(7);
    Settle();

    struct Case
    {
        const char* label;
        std::vector<TC> fingers;
        Read expected;
    };
    // Left and right held together add up to -1 + 1 = 0, which is also why the case with every
    // control expects an axis of 0.
    const Case cases[] = {
        {"run right and strike", {TC::Right, TC::Sword}, {1.0f, false, true, false}},
        {"left and right cancel", {TC::Left, TC::Right}, {0.0f, false, false, false}},
        {"cast while jumping right", {TC::Spell, TC::Right, TC::Jump}, {1.0f, true, false, true}},
        {"every control at once",
         {TC::Left, TC::Right, TC::Jump, TC::Sword, TC::Spell},
         {0.0f, true, true, true}},
    };
    for (const Case& c : cases)
    {
        // The position in the list serves as the finger id, so the second loop can lift exactly
        // the fingers put down here.
        for (size_t i = 0; i < c.fingers.size(); ++i)
        {
            Down(int64_t(i), Drawn(c.fingers[i]).Center());
        }
        Settle();
        EXPECT_EQ(Now(), c.expected) << c.label;
        for (size_t i = 0; i < c.fingers.size(); ++i)
        {
            Up(int64_t(i));
        }
        Settle();
        // Checked after each case because a hold left over would leak into the next one's expected
        // values.
        EXPECT_EQ(Now(), (Read{0.0f, false, false, false})) << c.label << ": all released after lifting";
    }
}

TEST_F(TouchControlsTest, DownHoldsTheDropButtonAlongsideTheOtherControls)
{
    LoadControls();
    auto down = [&]
    {
        return input().GetButton("down");
    };
    Down(1, Drawn(TC::Down).Center());
    Settle();
    EXPECT_TRUE(down());
    // The drop button is not a member of Read, so it is queried on its own while Read shows that
    // nothing else is held.
    EXPECT_EQ(Now(), (Read{0.0f, false, false, false})) << "down holds nothing else";
    Down(2, Drawn(TC::Jump).Center());
    Down(3, Drawn(TC::Sword).Center());
    Settle();
    EXPECT_TRUE(down());
    EXPECT_EQ(Now(), (Read{0.0f, true, true, false})) << "the other thumb still jumps and strikes";
    Up(1);
    Up(2);
    Up(3);
    Settle();
    EXPECT_FALSE(down());

    // The thumb slides off the run pair onto down: running stops and the hold moves with it.
    Down(4, Drawn(TC::Right).Center());
    Settle();
    EXPECT_EQ(Now().axis, 1.0f);
    EXPECT_FALSE(down()) << "running is not dropping";
    // The same finger id moves without being lifted, so the hold has to pass from one control to
    // the other inside a single touch.
    Move(4, Drawn(TC::Down).Center());
    Settle();
    EXPECT_EQ(Now().axis, 0.0f);
    EXPECT_TRUE(down());
    Move(4, Drawn(TC::Left).Center());
    Settle();
    EXPECT_EQ(Now().axis, -1.0f);
    EXPECT_FALSE(down());
    Up(4);
    Settle();

    // A thumb pressing the run pair a little high still runs.
    const UiRect left = Drawn(TC::Left);
    // A tenth of the button's height above its top edge is off the drawn image but still close to
    // it. The run control must keep the finger there although the drop button sits above the pair.
    Down(5, {left.Center().x, left.Max().y + 0.1f * left.height});
    Settle();
    EXPECT_EQ(Now().axis, -1.0f);
    EXPECT_FALSE(down());
}

TEST_F(TouchControlsTest, ATouchDrivesTheGameInTheFrameItLands)
{
    LoadControls();
    // One frame without fingers comes first, so the press below is a change in a running scene and
    // not part of its first frame.
    t.Step(1);
    Down(3, Drawn(TC::Jump).Center());
    t.Step(1);
    EXPECT_TRUE(input().GetButtonDown("Jump")) << "seen by every hook of the frame the finger lands in";
    t.Step(1);
    // The down edge lasts one frame, while GetButton stays true for as long as the finger rests.
    EXPECT_FALSE(input().GetButtonDown("Jump"));
    EXPECT_TRUE(input().GetButton("Jump"));
}

TEST_F(TouchControlsTest, ASlidingFingerMovesItsHoldWithoutAGap)
{
    LoadControls();
    const Vector2 from = Drawn(TC::Left).Center();
    const Vector2 to = Drawn(TC::Right).Center();
    Down(1, from);
    Settle();
    ASSERT_EQ(input().GetAxisRaw("Horizontal"), -1.0f);
    std::vector<float> seen;
    // Slides 2 pixels per frame and records the axis after each one, so even a single frame in
    // which neither side holds the finger would appear as a 0.
    for (float x = from.x; x <= to.x; x += 2.0f)
    {
        Move(1, {x, from.y});
        t.Step();
        seen.push_back(input().GetAxisRaw("Horizontal"));
    }
    // The loop can stop up to one step short of the target, so the finger is put exactly on the
    // centre before the final reading.
    Move(1, to);
    Settle();
    seen.push_back(input().GetAxisRaw("Horizontal"));
    EXPECT_THAT(seen, ::testing::Each(::testing::Ne(0.0f))) << "no frame between left and right reads 0";
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_FALSE(controls().IsHeld(TC::Left));

    // The same for buttons: the sword's hold moves to jump, it is not kept or doubled.
    Down(2, Drawn(TC::Sword).Center());
    Settle();
    // The axis is still 1 because finger 1 has not been lifted and keeps holding right.
    EXPECT_EQ(Now(), (Read{1.0f, false, true, false}));
    Move(2, Drawn(TC::Jump).Center());
    Settle();
    EXPECT_EQ(Now(), (Read{1.0f, true, false, false}));
}

TEST_F(TouchControlsTest, AFingerOnAMenuButtonClicksItAndNeverDrivesTheHero)
{
    // A button on a higher canvas overlapping the edge of jump's hit area but not its drawn image.
    LoadScene(R"({"objects": [
        {"name": "Counter", "components": [{"type": "ClickCounter"}]},
        {"name": "Controls", "components": [{"type": "Canvas"}, {"type": "TouchControls"}]},
        {"name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            {"name": "Restart", "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0, 0], "anchoredPosition": [480, 100], "sizeDelta": [60, 40]},
                {"type": "Button", "onClick": [{"target": "Counter", "method": "Count"}]}]}]}]})");
    Button& restart = *Find("Menu/Restart").GetComponent<Button>();
    // The button's rectangle runs from (480, 100) to (540, 140), so this point lies within it near
    // its right edge. The asserts that follow confirm the overlap with jump's hit area first,
    // since without it the test would prove nothing.
    const Vector2 onBoth{530.0f, 110.0f};
    ASSERT_TRUE(controls().GetLayout().Hit(TC::Jump).Contains(onBoth));
    ASSERT_TRUE(Find("Menu/Restart").GetComponent<RectLayout>()->GetRect().Contains(onBoth));
    ASSERT_FALSE(Drawn(TC::Jump).Contains(onBoth));
    // A reference, not a copy, so later reads see the clicks counted since.
    const int& clicks = Find("Counter").GetComponent<ClickCounter>()->count;

    // Gathers over every stepped frame whether jump was ever held, so a hold lasting one frame in
    // the middle of the test still counts at the end.
    bool jumpSeen = false;
    auto step = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            t.Step();
            jumpSeen = jumpSeen || input().GetButton("Jump") || controls().IsHeld(TC::Jump);
        }
    };
    Down(-1, onBoth);
    Down(2, Drawn(TC::Left).Center());
    step(2);
    EXPECT_TRUE(restart.IsPressed());
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), -1.0f) << "other fingers still drive the controls";

    // The finger is now right over the drawn jump button. It landed on the menu button, so it must
    // not start a jump there either; the jumpSeen check at the end covers these frames.
    Move(-1, Drawn(TC::Jump).Center());
    step(2);
    EXPECT_FALSE(restart.IsPressed()) << "not over the button any more";
    // Coming back over the button before lifting makes it pressed again, and the whole trip counts
    // as one click.
    Move(-1, onBoth);
    step(1);
    EXPECT_TRUE(restart.IsPressed());
    Up(-1);
    step(2);
    EXPECT_FALSE(restart.IsPressed());
    EXPECT_EQ(clicks, 1);

    // A tap shorter than a frame, the way scripted clicks arrive.
    Down(3, onBoth);
    // Both events arrive before any frame is stepped, so the click has to come from the events
    // themselves and not from a state sampled per frame.
    Up(3);
    step(2);
    EXPECT_EQ(clicks, 2);
    // Lifting away from the button does not click.
    Down(4, onBoth);
    step(1);
    Move(4, {320.0f, 180.0f});
    // The move and the lift also share one frame, so the click decision must use the finger's last
    // position and not the one it landed on.
    Up(4);
    step(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(jumpSeen) << "a finger that landed on a button never reaches the game";
}

TEST_F(TouchControlsTest, HitAreasReachPastTheDrawnButtons)
{
    LoadControls();
    const TouchLayout& layout = controls().GetLayout();
    // Each control is approached from a side where no neighbour competes for the finger.
    struct Case
    {
        TC control;
        Vector2 direction;
    };
    const Case cases[] = {{TC::Left, {-1, 0}}, {TC::Right, {1, 0}},  {TC::Jump, {0, 1}}, {TC::Sword, {0, -1}},
                          {TC::Spell, {0, 1}}, {TC::Pause, {-1, 0}}, {TC::Down, {0, 1}}};
    for (const Case& c : cases)
    {
        const UiRect r = layout.Drawn(c.control);
        // The middle of the drawn edge facing the chosen direction: the centre plus half the width
        // or height.
        const Vector2 edge = r.Center() + Vector2{c.direction.x * r.width, c.direction.y * r.height} * 0.5f;
        // A quarter of the button's width past the edge still hits the control, and half a width
        // past it hits nothing. A change to the default padding must stay between those two limits
        // for this to hold.
        EXPECT_EQ(layout.ControlAt(edge + c.direction * (0.25f * r.width)), c.control) << int(c.control);
        EXPECT_EQ(layout.ControlAt(edge + c.direction * (0.5f * r.width)), std::nullopt) << int(c.control);
    }

    // Left and right areas meet: a thumb crossing between them is always on one of the two.
    EXPECT_EQ(layout.Hit(TC::Left).Max().x, layout.Hit(TC::Right).x);
    const float y = layout.Drawn(TC::Left).Center().y;
    // Walks the visible gap between the two drawn buttons in half-pixel steps, where only the
    // padded hit areas can answer.
    for (float x = layout.Drawn(TC::Left).Max().x; x <= layout.Drawn(TC::Right).x; x += 0.5f)
    {
        const std::optional<TC> on = layout.ControlAt({x, y});
        EXPECT_TRUE(on == TC::Left || on == TC::Right) << "gap at x = " << x;
    }
    // Where two padded areas overlap, the nearer drawn button wins.
    const float between = (layout.Drawn(TC::Sword).Max().x + layout.Drawn(TC::Jump).x) * 0.5f;
    const float swordY = layout.Drawn(TC::Sword).Center().y;
    // The line of equal distance runs through the middle of the gap between sword and jump, so one
    // pixel to either side must change the answer.
    EXPECT_EQ(layout.ControlAt({between + 1.0f, swordY}), TC::Jump);
    EXPECT_EQ(layout.ControlAt({between - 1.0f, swordY}), TC::Sword);

    // Through the component: a finger just above the drawn jump image holds jump.
    const UiRect jump = Drawn(TC::Jump);
    // A fifth of the button's height above the image, inside the padding but outside what is
    // drawn.
    Down(1, {jump.Center().x, jump.Max().y + 0.2f * jump.height});
    Settle();
    EXPECT_TRUE(input().GetButton("Jump"));

    // A control the game has hidden (no spell bought yet) takes no finger.
    controls().GetControlObject(TC::Spell)->SetActive(false);
    // The layout still gives the hidden control's rectangle, so the finger lands exactly where the
    // button would be.
    Down(2, Drawn(TC::Spell).Center());
    Settle();
    EXPECT_FALSE(input().GetButton("Fire2"));
}

TEST_F(TouchControlsTest, LayoutFollowsTheScreenHeight)
{
    // The first two areas differ only in width and must give equal button sizes. The third does
    // not start at the origin, which catches a layout that ignores the area's x and y.
    const UiRect areas[] = {{0, 0, 640, 360}, {0, 0, 480, 360}, {100, 50, 400, 180}};
    for (const UiRect& area : areas)
    {
        const TouchLayout layout = TouchLayout::Compute(area);
        // Sizes come from the height alone: an area 360 high gives buttons of 64.8 and a margin of
        // 14.4, one 180 high gives 32.4 and 7.2.
        const float size = 0.18f * area.height;
        const float margin = 0.04f * area.height;
        const UiRect left = layout.Drawn(TC::Left), right = layout.Drawn(TC::Right);
        const UiRect jump = layout.Drawn(TC::Jump), sword = layout.Drawn(TC::Sword);
        const UiRect spell = layout.Drawn(TC::Spell), pause = layout.Drawn(TC::Pause);
        EXPECT_FLOAT_EQ(left.width, size);
        EXPECT_FLOAT_EQ(left.x, area.x + margin) << "left sits at the bottom-left";
        EXPECT_FLOAT_EQ(left.y, area.y + margin);
        EXPECT_GT(right.x, left.Max().x);
        EXPECT_FLOAT_EQ(right.y, left.y);
        EXPECT_FLOAT_EQ(jump.Max().x, area.Max().x - margin) << "jump sits at the bottom-right";
        EXPECT_FLOAT_EQ(jump.y, area.y + margin);
        EXPECT_GT(jump.width, size) << "jump is the largest";
        EXPECT_LT(sword.Max().x, jump.x) << "sword left of jump";
        EXPECT_FLOAT_EQ(spell.x, sword.x);
        EXPECT_GT(spell.y, sword.Max().y) << "spell above sword";
        const UiRect down = layout.Drawn(TC::Down);
        EXPECT_FLOAT_EQ(down.width, size);
        EXPECT_FLOAT_EQ(down.Center().x, (left.Max().x + right.x) * 0.5f) << "down over the run pair's seam";
        // The vertical gap under the drop button equals the horizontal gap between left and right,
        // so a change in spacing has to affect both.
        EXPECT_FLOAT_EQ(down.y - left.Max().y, right.x - left.Max().x) << "down a button-gap above the pair";
        EXPECT_FLOAT_EQ(pause.Max().x, area.Max().x - margin) << "pause in the top-right corner";
        EXPECT_FLOAT_EQ(pause.Max().y, area.Max().y - margin);
        for (size_t i = 0; i < kTouchControlCount; ++i)
        {
            EXPECT_GT(layout.Hit(TC(i)).width, layout.Drawn(TC(i)).width);
            EXPECT_GT(layout.Hit(TC(i)).height, layout.Drawn(TC(i)).height);
        }
    }
    // Twice the height: every rectangle twice as large and twice as far from the corner.
    const TouchLayout small = TouchLayout::Compute({0, 0, 640, 360});
    const TouchLayout big = TouchLayout::Compute({0, 0, 1280, 720});
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        const UiRect s = small.Drawn(TC(i)), b = big.Drawn(TC(i));
        // Exact equality is possible because doubling a float only changes its exponent and loses
        // no digits.
        EXPECT_EQ((UiRect{s.x * 2, s.y * 2, s.width * 2, s.height * 2}), b) << i;
    }

    // In a scene: the component fills its own element and draws the touch sprites there.
    LoadScene(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Controls", "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 0],
            "pivot": [0, 0], "sizeDelta": [0, 180]}, {"type": "TouchControls", "buttonSize": 0.2}]}]}]})");
    // A frame is stepped before the child rectangles and images are read, so that the component
    // has laid them out.
    t.Step();
    // The element stretches across the canvas width and is 180 high, so the buttons measure 0.2 *
    // 180 = 36. The other layout settings keep their defaults.
    const TouchLayout expected = TouchLayout::Compute({0, 0, 640, 180}, TouchLayoutDef{.buttonSize = 0.2f});
    // Both lists are indexed by TC(i), so their order has to follow the values of TouchControl.
    const char* names[] = {"Left", "Right", "Jump", "Sword", "Spell", "Pause", "Down"};
    const char* sprites[] = {"touch/left",  "touch/right", "touch/jump", "touch/sword",
                             "touch/spell", "touch/pause", "touch/down"};
    // Stops the build when a control is added without extending both lists, which would otherwise
    // be read past their ends.
    static_assert(std::size(names) == kTouchControlCount && std::size(sprites) == kTouchControlCount);
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        GameObject& object = Find(std::string("HUD/Controls/") + names[i]);
        EXPECT_EQ(object.GetComponent<RectLayout>()->GetRect(), expected.Drawn(TC(i))) << names[i];
        const Image* image = object.GetComponent<Image>();
        ASSERT_TRUE(image->GetSprite()) << names[i];
        EXPECT_EQ(image->GetSprite()->name, sprites[i]);
        EXPECT_TRUE(image->IsEnabled());
    }
}

TEST_F(TouchControlsTest, SizesMustBePositive)
{
    // One zero, one negative number and one value that is not a number at all.
    for (const char* field : {R"("buttonSize": 0)", R"("hitPadding": -0.1)", R"("jumpScale": "big")"})
    {
        try
        {
            LoadControls(std::string(", ") + field);
            ADD_FAILURE() << field << " loaded";
        }
        catch (const std::exception& e)
        {
            // Cuts out the text between the first two quotes: for "buttonSize" the second quote is
            // at index 11, so 10 characters are taken from index 1. The error must mention that
            // field name.
            const std::string name = std::string(field).substr(1, std::string(field).find('"', 1) - 1);
            EXPECT_THAT(e.what(), HasSubstr(name));
        }
    }
}

TEST_F(TouchControlsTest, HiddenWhileAControllerIsUsedAndBackOnTheNextTouch)
{
    LoadScene(R"({"objects": [
        {"name": "Controls", "components": [{"type": "Canvas"}, {"type": "TouchControls"}]},
        {"name": "KeyboardShy", "components": [{"type": "Canvas"},
            {"type": "TouchControls", "hideWithKeyboard": true}]}]})");
    // Counts enabled images, so the checks can tell all shown from all hidden and would notice a
    // control left behind.
    auto imagesShown = [&](const std::string& path)
    {
        int shown = 0;
        for (size_t i = 0; i < kTouchControlCount; ++i)
        {
            shown += controls(path).GetControlObject(TC(i))->GetComponent<Image>()->IsEnabled() ? 1 : 0;
        }
        return shown;
    };
    Down(1, Drawn(TC::Jump).Center());
    Settle();
    ASSERT_TRUE(input().GetButton("Jump"));
    EXPECT_EQ(imagesShown("Controls"), int(kTouchControlCount));

    // Finger 1 is still resting on jump at this point, so hiding has to release a hold that the
    // player has not let go of.
    input().SetAxis("Horizontal", 0.5f, InputSource::Controller);
    Settle();
    EXPECT_FALSE(controls().IsShown());
    EXPECT_EQ(imagesShown("Controls"), 0);
    EXPECT_FALSE(input().GetButton("Jump")) << "what the controls held is let go";
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.5f) << "the controller's own value is kept";
    // Moving a finger that was already down does not bring the controls back; only a new touch
    // does, as the next steps show.
    Move(1, Drawn(TC::Sword).Center());
    Settle();
    EXPECT_FALSE(input().GetButton("Fire1")) << "hidden controls read no fingers";

    Up(1);
    // Finger 1 was lifted first, so the reappearance can only come from this landing.
    Down(2, Drawn(TC::Sword).Center());
    Settle();
    EXPECT_TRUE(controls().IsShown());
    EXPECT_EQ(imagesShown("Controls"), int(kTouchControlCount));
    EXPECT_TRUE(input().GetButton("Fire1")) << "the touch that showed them also counts";
    Up(2);
    Settle();

    // The same key press reaches both sets of controls, which differ only in hideWithKeyboard, so
    // the different results come from that setting.
    input().SetButton("Jump", true, InputSource::Keyboard);
    Settle();
    EXPECT_TRUE(controls().IsShown()) << "the keyboard hides them only when asked to";
    EXPECT_FALSE(controls("KeyboardShy").IsShown());
    EXPECT_EQ(imagesShown("KeyboardShy"), 0);
}

TEST_F(TouchControlsTest, PauseGivesOneEscapePerTouch)
{
    LoadControls();
    // Counts the frames in which Escape goes down, which tells one long press from a repeated one.
    auto escapes = [&](int frames)
    {
        int downs = 0;
        for (int i = 0; i < frames; ++i)
        {
            t.Step();
            downs += input().GetKeyDown(KeyCode::Escape) ? 1 : 0;
        }
        return downs;
    };
    Down(1, Drawn(TC::Pause).Center());
    EXPECT_EQ(escapes(10), 1) << "held for many frames";
    // Finger 1 is still on pause here, so the key is released without waiting for the touch to
    // end.
    EXPECT_FALSE(input().GetKey(KeyCode::Escape)) << "not left held down";
    Up(1);
    EXPECT_EQ(escapes(3), 0);

    Down(2, Drawn(TC::Pause).Center());
    // Down and up arrive before a frame is stepped, and the press must still reach the game
    // exactly once.
    Up(2);
    EXPECT_EQ(escapes(3), 1) << "a tap shorter than a frame";

    Down(3, {320.0f, 180.0f});
    // This frame lets the controls see the finger land on an empty part of the screen. Without it,
    // the landing and the move would fall into one frame and the case would be a different one.
    t.Step();
    Move(3, Drawn(TC::Pause).Center());
    EXPECT_EQ(escapes(5), 0) << "sliding onto pause does not press it";
    EXPECT_EQ(Now(), (Read{0.0f, false, false, false})) << "pause holds nothing";
}

} // namespace
} // namespace rendertest
