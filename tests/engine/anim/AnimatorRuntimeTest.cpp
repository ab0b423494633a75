/*
 * Drives AnimatorRuntime through small JSON machines and checks its states, clock, events, frames
 * and callbacks. Make parses a text and gives the runtime shared, constant controller data. Each
 * Update then reports to a Recorder, which keeps one text line per callback until Take returns the
 * wanted lines and clears the rest. The first Update is spent on entering the default states, so
 * tests run one before they measure time. Many step sizes are binary fractions such as 1/8 s,
 * which add up without rounding.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine
{
namespace
{

using testing::ElementsAre;

// Writes every callback as one line and lets a test act from inside a callback.
class Recorder : public AnimatorListener
{
public:
    void OnStateEnter(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
        // Logged before the test's own function runs, so whatever that function triggers comes
        // later in the list.
        Log("enter", layer, state, hooks);
        if (onEnter)
        {
            onEnter(layer, state);
        }
    }
    void OnStateUpdate(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
        Log("update", layer, state, hooks);
        if (onUpdate)
        {
            onUpdate(layer, state);
        }
    }
    void OnStateExit(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
        Log("exit", layer, state, hooks);
        if (onExit)
        {
            onExit(layer, state);
        }
    }
    // Event lines carry no layer, because the listener is told only the method name.
    void OnEvent(const std::string& method) override { lines.push_back("event " + method); }

    // Only lines that start with `prefix`, then forgets everything.
    std::vector<std::string> Take(const std::string& prefix = "")
    {
        std::vector<std::string> kept;
        for (const std::string& line : lines)
        {
            // Matches at position 0 only, which makes it a starts-with test; the empty default
            // prefix keeps every line.
            if (line.rfind(prefix, 0) == 0)
            {
                kept.push_back(line);
            }
        }
        // Lines that did not match are dropped too. A test that needs both events and state lines
        // from one update must take them in a single call.
        lines.clear();
        return kept;
    }

    std::vector<std::string> lines;
    // Left empty, these are skipped. A test sets one to act during an update and sets it back to
    // nullptr to stop.
    std::function<void(int, const std::string&)> onEnter;
    std::function<void(int, const std::string&)> onUpdate;
    std::function<void(int, const std::string&)> onExit;

private:
    void Log(const char* what, int layer, const std::string& state, const std::vector<std::string>& hooks)
    {
        std::string line = std::string(what) + " " + std::to_string(layer) + " " + state;
        for (const std::string& hook : hooks)
        {
            // Hooks follow the state in the order received, as in "enter 0 Jump +JumpHook +Other".
            line += " +" + hook;
        }
        lines.push_back(line);
    }
};

// The data is const and shared, so what changes during play has to live in the runtime. A faulty
// text throws from here, before a runtime exists.
AnimatorRuntime Make(const std::string& json)
{
    return AnimatorRuntime(
        std::make_shared<const AnimatorControllerData>(AnimatorControllerData::Parse(json, "test")));
}

// Clips run at 8 frames a second so that steps of 1/8 s add up exactly.
const char* const kMachine = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "bool"},
                 {"name": "Combo", "type": "int"}, {"name": "Die", "type": "bool"}],
  "clips": [{"name": "idle", "frames": ["i0", "i1", "i2", "i3"], "frameRate": 8}],
  "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "idle"},
      {"name": "Run", "clip": {"frames": ["r0", "r1"], "frameRate": 8}},
      {"name": "Jump", "hooks": ["JumpHook", "Other"]},
      {"name": "Combo"},
      {"name": "Die"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.1}]},
      {"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump", "equals": true}]},
      {"from": "Idle", "to": "Combo", "conditions": [{"param": "Combo", "equals": 3}]},
      {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}]}],
    "anyState": [{"to": "Die", "conditions": [{"param": "Die", "equals": true}]}]}]
})";

TEST(AnimatorRuntime, FirstUpdateEntersTheDefaultState)
{
    AnimatorRuntime anim = Make(kMachine);
    Recorder rec;
    // The default state can be read before the first update, although its enter callback has not
    // been sent yet.
    EXPECT_EQ(anim.CurrentStateName(0), "Idle");
    anim.Update(0.125f, rec);
    EXPECT_THAT(rec.Take(), ElementsAre("enter 0 Idle", "update 0 Idle"));
    // Entering took the update: the clock starts on the next one.
    EXPECT_EQ(anim.NormalizedTime(0), 0.0f);
    anim.Update(0.125f, rec);
    EXPECT_THAT(rec.Take(), ElementsAre("update 0 Idle"));
    // The idle clip has 4 frames at 8 a second and lasts 0.5 s, so one step of 0.125 s is a
    // quarter of it.
    EXPECT_FLOAT_EQ(anim.NormalizedTime(0), 0.25f);
}

// Each case starts in Idle, changes parameters and allows one update for the transition.
TEST(AnimatorRuntime, ConditionsPickTheTransition)
{
    struct Case
    {
        const char* what;
        // Applied after the entering update, so that the following one looks at the transitions
        // out of Idle with these values.
        std::function<void(AnimatorRuntime&)> set;
        const char* expected;
    };
    // The row at the threshold needs 0.1 to be compared as a float on both sides: widened to
    // double, 0.1f is slightly above 0.1 and would count as greater. The last two rows meet two
    // transitions at once and so fix the order of choice.
    const std::vector<Case> cases = {
        {"float above the threshold", [](AnimatorRuntime& a) { a.SetFloat("Speed", 0.5f); }, "Run"},
        {"float at the threshold is not greater", [](AnimatorRuntime& a) { a.SetFloat("Speed", 0.1f); },
         "Idle"},
        {"bool equal", [](AnimatorRuntime& a) { a.SetBool("Jump", true); }, "Jump"},
        {"int equal", [](AnimatorRuntime& a) { a.SetInt("Combo", 3); }, "Combo"},
        {"int not equal", [](AnimatorRuntime& a) { a.SetInt("Combo", 2); }, "Idle"},
        {"first in file order wins",
         [](AnimatorRuntime& a) { a.SetFloat("Speed", 1.0f), a.SetBool("Jump", true); }, "Run"},
        {"any-state before the state's own",
         [](AnimatorRuntime& a) { a.SetFloat("Speed", 1.0f), a.SetBool("Die", true); }, "Die"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new runtime for each row, since parameters and the current state would otherwise carry
        // over.
        AnimatorRuntime anim = Make(kMachine);
        Recorder rec;
        anim.Update(0.125f, rec);
        c.set(anim);
        anim.Update(0.125f, rec);
        EXPECT_EQ(anim.CurrentStateName(0), c.expected);
    }

    // And back with a float "less" test.
    AnimatorRuntime anim = Make(kMachine);
    Recorder rec;
    anim.SetFloat("Speed", 1.0f);
    // Two updates: one to enter Idle, one to take the transition to Run.
    anim.Update(0.125f, rec);
    anim.Update(0.125f, rec);
    ASSERT_TRUE(anim.IsInState(0, "Run"));
    anim.SetFloat("Speed", 0.0f);
    anim.Update(0.125f, rec);
    EXPECT_TRUE(anim.IsInState(0, "Idle"));
}

// On a change of state the old state's exit comes first, then the new state's enter and update,
// all within one Update call. Each callback gets the hooks of the state it names, so Idle's exit
// has none.
TEST(AnimatorRuntime, HooksRunExitThenEnterThenUpdateEveryFrame)
{
    AnimatorRuntime anim = Make(kMachine);
    Recorder rec;
    anim.Update(0.125f, rec);
    rec.Take();
    anim.SetBool("Jump", true);
    anim.Update(0.125f, rec);
    EXPECT_THAT(rec.Take(), ElementsAre("exit 0 Idle", "enter 0 Jump +JumpHook +Other",
                                        "update 0 Jump +JumpHook +Other"));
    // The step that caused the transition is not added to the new state's clock.
    EXPECT_EQ(anim.NormalizedTime(0), 0.0f);
    // Jump stays set during these updates, but no transition leads from the Jump state on that
    // parameter, so only update lines appear.
    for (int frame = 0; frame < 3; ++frame)
    {
        anim.Update(0.125f, rec);
    }
    EXPECT_THAT(rec.Take(), ElementsAre("update 0 Jump +JumpHook +Other", "update 0 Jump +JumpHook +Other",
                                        "update 0 Jump +JumpHook +Other"));
}

// An exit time is counted in clip lengths and is needed in addition to the conditions. Each update
// here moves Swing on by 0.125 / 0.5 = 0.25.
TEST(AnimatorRuntime, ExitTimeHoldsTransitionsBack)
{
    // Swing: 4 frames at 8 fps = 0.5 s. "Hit" may only leave after half of it; "Done" at the end.
    AnimatorRuntime anim = Make(R"({
      "parameters": [{"name": "Hit", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
          {"name": "Swing", "clip": {"frames": ["s0", "s1", "s2", "s3"], "frameRate": 8, "loop": false}},
          {"name": "Done"}, {"name": "Hurt"}],
        "transitions": [
          {"from": "Swing", "to": "Hurt", "conditions": [{"param": "Hit", "equals": true}], "hasExitTime": true, "exitTime": 0.5},
          {"from": "Swing", "to": "Done", "hasExitTime": true}]}]})");
    Recorder rec;
    anim.Update(0.125f, rec);
    anim.SetBool("Hit", true);
    anim.Update(0.125f, rec); // 0.25 normalised: the condition holds but the exit time has not come
    EXPECT_TRUE(anim.IsInState(0, "Swing"));
    // Cleared before the exit time is reached, to show that a condition which held earlier is not
    // remembered.
    anim.SetBool("Hit", false);
    anim.Update(0.125f, rec); // 0.5: exit time passed, condition false
    EXPECT_TRUE(anim.IsInState(0, "Swing"));
    anim.Update(0.125f, rec); // 0.75
    EXPECT_TRUE(anim.IsInState(0, "Swing"));
    // At 0.75 of 4 frames the index is 3, the last frame.
    EXPECT_EQ(anim.CurrentFrame(0), "s3");
    anim.Update(0.125f, rec); // 1.0
    // Only the second transition can fire, as Hit is false. It gives no exit time of its own and
    // so waits for 1.0.
    EXPECT_TRUE(anim.IsInState(0, "Done"));

    // Hit is true from the start through its default, so the exit time alone holds the transition
    // back.
    AnimatorRuntime hurt = Make(R"({
      "parameters": [{"name": "Hit", "type": "bool", "default": true}],
      "layers": [{"name": "Base", "states": [{"name": "Loop", "clip": {"frames": ["a", "b"], "frameRate": 8}}, {"name": "Out"}],
        "transitions": [{"from": "Loop", "to": "Out", "conditions": [{"param": "Hit", "equals": true}],
                         "hasExitTime": true, "exitTime": 2}]}]})");
    // A looping clip of 0.25 s with exit time 2 leaves after its second loop, not its first.
    hurt.Update(0.125f, rec);
    // Each step is half a loop: these reach 0.5, 1.0 and 1.5, and the update after them reaches
    // 2.0. The time must therefore keep counting across loops instead of wrapping to 0.
    for (int frame = 0; frame < 3; ++frame)
    {
        hurt.Update(0.125f, rec);
        EXPECT_TRUE(hurt.IsInState(0, "Loop")) << "frame " << frame;
    }
    hurt.Update(0.125f, rec);
    EXPECT_TRUE(hurt.IsInState(0, "Out"));
}

// The Die parameter stays true throughout, so the any-state condition holds on every update and
// only "toSelf" decides whether Die is entered again.
TEST(AnimatorRuntime, AnyStateRestartsItsTargetOnlyWhenAllowed)
{
    for (const bool toSelf : {false, true})
    {
        SCOPED_TRACE(toSelf ? "toSelf" : "not toSelf");
        AnimatorRuntime anim = Make(std::string(R"({
          "parameters": [{"name": "Die", "type": "bool"}],
          "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Die"}],
            "anyState": [{"to": "Die", "conditions": [{"param": "Die", "equals": true}], "toSelf": )") +
                                    (toSelf ? "true" : "false") + "}]}]}");
        Recorder rec;
        anim.Update(0.1f, rec);
        anim.SetBool("Die", true);
        anim.Update(0.1f, rec);
        EXPECT_TRUE(anim.IsInState(0, "Die"));
        // Drops the first entry into Die, so that only what the next two updates do is counted.
        rec.Take();
        anim.Update(0.1f, rec);
        anim.Update(0.1f, rec);
        if (toSelf)
        {
            // With "toSelf" a bool that stays set restarts the state on each update, and its clock
            // never gets going.
            EXPECT_THAT(rec.Take("enter"), ElementsAre("enter 0 Die", "enter 0 Die"));
        }
        else
        {
            // Without it the transition is passed over while Die is current, leaving plain
            // updates.
            EXPECT_THAT(rec.Take(), ElementsAre("update 0 Die", "update 0 Die"));
        }
    }
}

// Play only notes a request. The next Update carries it out with the usual exit and enter
// callbacks, even if the state is already current.
TEST(AnimatorRuntime, PlayReentersAtTheGivenTimeOnTheNextUpdate)
{
    AnimatorRuntime anim = Make(kMachine);
    Recorder rec;
    anim.Update(0.125f, rec);
    anim.SetBool("Jump", true);
    anim.Update(0.125f, rec);
    anim.Update(0.5f, rec);
    // Jump has no clip, yet 0.5 s gives 0.5: a state without a clip is timed as if it were one
    // second long.
    ASSERT_FLOAT_EQ(anim.NormalizedTime(0), 0.5f);
    rec.Take();

    // Restarting the current state exits and re-enters it.
    EXPECT_TRUE(anim.Play("Jump", -1, 0.0f));
    EXPECT_FLOAT_EQ(anim.NormalizedTime(0), 0.5f) << "Play waits for the next update";
    anim.Update(0.125f, rec);
    EXPECT_THAT(rec.Take(), ElementsAre("exit 0 Jump +JumpHook +Other", "enter 0 Jump +JumpHook +Other",
                                        "update 0 Jump +JumpHook +Other"));
    EXPECT_EQ(anim.NormalizedTime(0), 0.0f);

    // Into another state part-way: 4 frames, half-way is the third.
    anim.SetBool("Jump", false);
    EXPECT_TRUE(anim.Play("Idle", 0, 0.5f));
    anim.Update(0.125f, rec);
    EXPECT_TRUE(anim.IsInState(0, "Idle"));
    // The start time is kept as given. Adding this update's 0.125 s would have shown 0.75.
    EXPECT_FLOAT_EQ(anim.NormalizedTime(0), 0.5f);
    EXPECT_EQ(anim.CurrentFrame(0), "i2");

    // An unknown state and a missing layer both return false and leave no request behind, as the
    // next update shows.
    EXPECT_FALSE(anim.Play("Nowhere"));
    EXPECT_FALSE(anim.Play("Idle", 3));
    // Jump was cleared before the Play above; left set, it would make this update leave Idle for
    // the Jump state.
    anim.Update(0.125f, rec);
    EXPECT_TRUE(anim.IsInState(0, "Idle"));
}

// C is neither in the first layer nor the default state of its own, so only a search through the
// layers can bring it up.
TEST(AnimatorRuntime, PlayWithAnyLayerFindsTheLayerHoldingTheState)
{
    AnimatorRuntime anim = Make(R"({"layers": [
        {"name": "Base", "states": [{"name": "A"}]},
        {"name": "Top", "states": [{"name": "B"}, {"name": "C"}]}]})");
    Recorder rec;
    anim.Update(0.1f, rec);
    ASSERT_TRUE(anim.Play("C"));
    anim.Update(0.1f, rec);
    EXPECT_TRUE(anim.IsInState(1, "C"));
    EXPECT_TRUE(anim.IsInState(0, "A"));
}

// Loop of 4 frames at 8 fps (0.5 s) with events at its start and half-way.
const char* const kEvents = R"({"layers": [{"name": "Base", "states": [
    {"name": "Walk", "clip": {"frames": ["w0", "w1", "w2", "w3"], "frameRate": 8, "loop": %LOOP%,
     "events": [{"time": 0.25, "method": "Mid"}, {"time": 0, "method": "Start"}, {"time": 0.5, "method": "End"}]}}]}]})";

// Fills in the loop flag. The 6 is the length of "%LOOP%" and must follow if the marker changes;
// if the marker is not found, replace throws.
std::string Events(bool loop)
{
    std::string json = kEvents;
    json.replace(json.find("%LOOP%"), 6, loop ? "true" : "false");
    return json;
}

// An event fires when the clock reaches or passes its time, once per pass. The file lists the
// events out of order, and they still fire in time order.
TEST(AnimatorRuntime, LoopingClipEventsFireOnceForEachCrossing)
{
    AnimatorRuntime anim = Make(Events(true));
    Recorder rec;
    anim.Update(0.2f, rec);
    EXPECT_THAT(rec.Take("event"), ElementsAre("event Start")) << "time 0 fires on entry";
    anim.Update(0.2f, rec); // 0 .. 0.2
    EXPECT_THAT(rec.Take("event"), ElementsAre());
    anim.Update(0.2f, rec); // 0.2 .. 0.4
    EXPECT_THAT(rec.Take("event"), ElementsAre("event Mid"));
    anim.Update(0.2f, rec); // 0.4 .. 0.6: the wrap
    // The loop ends at 0.5 s, where the event at the end and the one at the start of the next loop
    // coincide; End comes first.
    EXPECT_THAT(rec.Take("event"), ElementsAre("event End", "event Start"));
    anim.Update(0.1f, rec); // 0.6 .. 0.7
    EXPECT_THAT(rec.Take("event"), ElementsAre());
    // One long frame crosses a loop and a half: each crossing counts.
    anim.Update(0.75f, rec); // 0.7 .. 1.45
    // Mid falls at 0.75, End and Start at 1.0, and Mid again at 1.25. The next End would be at
    // 1.5, beyond this step.
    EXPECT_THAT(rec.Take("event"), ElementsAre("event Mid", "event End", "event Start", "event Mid"));
}

// The eight steps after entry cover 1.0 s, twice the clip's length, and each event still fires
// just once.
TEST(AnimatorRuntime, HeldClipEventsStopAtItsEnd)
{
    AnimatorRuntime anim = Make(Events(false));
    Recorder rec;
    anim.Update(0.125f, rec);
    for (int frame = 0; frame < 8; ++frame)
    {
        anim.Update(0.125f, rec);
    }
    EXPECT_THAT(rec.Take("event"), ElementsAre("event Start", "event Mid", "event End"));
    // The frame is held at the last one, while the clock runs on past 1.
    EXPECT_EQ(anim.CurrentFrame(0), "w3");
    EXPECT_GT(anim.NormalizedTime(0), 1.0f);
}

// The visible frame comes from the highest layer that has both weight and a frame. Layers of
// weight 0 still run their states, but their events are dropped.
TEST(AnimatorRuntime, LayerWeightsChooseTheVisibleFrameAndSilenceEvents)
{
    AnimatorRuntime anim = Make(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle", "clip": {"frames": ["base"], "frameRate": 8}}]},
        {"name": "Empty", "weight": 1, "states": [{"name": "Nothing"}]},
        {"name": "Top", "states": [{"name": "Over", "clip": {"frames": ["top"], "frameRate": 8,
                                     "events": [{"time": 0, "method": "Ping"}]}}]}]})");
    Recorder rec;
    EXPECT_EQ(anim.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(anim.GetLayerWeight(2), 0.0f);
    anim.Update(0.0625f, rec);
    // A weighted layer without frames does not hide the one below it.
    EXPECT_EQ(anim.VisibleFrame(), "base");
    // The Top clip lasts 0.125 s, so each of these updates passes its event at time 0; only the
    // weight keeps it silent.
    for (int frame = 0; frame < 3; ++frame)
    {
        anim.Update(0.125f, rec);
    }
    EXPECT_THAT(rec.Take("event"), ElementsAre()) << "a layer of weight 0 fires no events";

    anim.SetLayerWeight(2, 5.0f);
    // Weights are limited to 0 to 1, so 5 becomes 1 and the -1 further down becomes 0.
    EXPECT_EQ(anim.GetLayerWeight(2), 1.0f);
    // A new weight shows at once, without an update in between.
    EXPECT_EQ(anim.VisibleFrame(), "top");
    anim.Update(0.125f, rec);
    // One Ping for this update's pass of the loop; those missed at weight 0 are not made up for.
    EXPECT_THAT(rec.Take("event"), ElementsAre("event Ping"));

    anim.SetLayerWeight(0, -1.0f);
    anim.SetLayerWeight(2, 0.0f);
    EXPECT_EQ(anim.GetLayerWeight(0), 0.0f);
    // Only the Empty layer still has weight, and it has no frame, so the result is an empty
    // string.
    EXPECT_EQ(anim.VisibleFrame(), "");
    // A layer that does not exist is ignored when set and reads as weight 0 with an empty state
    // name.
    anim.SetLayerWeight(7, 1.0f);
    EXPECT_EQ(anim.GetLayerWeight(7), 0.0f);
    EXPECT_EQ(anim.CurrentStateName(7), "");
}

// At speed 2 a step of 0.0625 s moves the clip by 0.125 s, exactly one frame at 8 a second. After
// the third frame it wraps to f0.
TEST(AnimatorRuntime, FramesFollowClipTimeAndStateSpeed)
{
    AnimatorRuntime anim = Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "Fast", "speed": 2, "clip": {"frames": ["f0", "f1", "f2"], "frameRate": 8}}]}]})");
    Recorder rec;
    std::vector<std::string> shown;
    anim.Update(0.0625f, rec);
    for (int frame = 0; frame < 4; ++frame)
    {
        shown.push_back(anim.CurrentFrame(0));
        anim.Update(0.0625f, rec); // twice as fast: one clip frame per update
    }
    EXPECT_THAT(shown, ElementsAre("f0", "f1", "f2", "f0"));
}

// Listeners may set parameters and weights or call Play in the middle of an Update. A nested
// Update is refused.
TEST(AnimatorRuntime, CallbacksMayChangeTheRuntime)
{
    // The jump-hook pattern: entering a state raises layer 1, leaving it lowers it; a parameter set by
    // layer 0's hook is seen by layer 1 in the same update.
    AnimatorRuntime anim = Make(R"({
      "parameters": [{"name": "Jump", "type": "bool"}, {"name": "Air", "type": "bool"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Idle"}, {"name": "Jump", "hooks": ["Raise"]}],
         "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump", "equals": true}]},
                         {"from": "Jump", "to": "Idle", "conditions": [{"param": "Jump", "equals": false}]}]},
        {"name": "Top", "states": [{"name": "Ground"}, {"name": "Air"}],
         "transitions": [{"from": "Ground", "to": "Air", "conditions": [{"param": "Air", "equals": true}]}]}]})");
    Recorder rec;
    // Captures anim by reference, so this changes the very runtime whose Update is calling it.
    rec.onEnter = [&](int layer, const std::string& state)
    {
        if (layer == 0 && state == "Jump")
        {
            anim.SetLayerWeight(1, 1.0f);
            anim.SetBool("Air", true);
        }
    };
    rec.onExit = [&](int layer, const std::string& state)
    {
        if (layer == 0 && state == "Jump")
        {
            anim.SetLayerWeight(1, 0.0f);
        }
    };
    anim.Update(0.1f, rec);
    anim.SetBool("Jump", true);
    anim.Update(0.1f, rec);
    EXPECT_EQ(anim.GetLayerWeight(1), 1.0f);
    // Layers are updated in order, so Air, set while layer 0 entered Jump, is already true when
    // layer 1 looks at its transitions.
    EXPECT_TRUE(anim.IsInState(1, "Air"));

    // Play from inside a callback is taken by the next update, never the running one.
    rec.onUpdate = [&](int layer, const std::string& state)
    {
        // Asks for a restart on each update of Jump. The request from one update is still waiting
        // when the function is removed below.
        if (layer == 0 && state == "Jump")
        {
            anim.Play("Jump");
        }
    };
    rec.Take();
    anim.Update(0.1f, rec);
    // The request was made during this update, so no enter line may appear yet.
    EXPECT_THAT(rec.Take("enter"), ElementsAre());
    // Without this the restart would ask for another one, and the cycle would not end.
    rec.onUpdate = nullptr;
    anim.Update(0.1f, rec);
    EXPECT_THAT(rec.Take(), ElementsAre("exit 0 Jump +Raise", "enter 0 Jump +Raise", "update 0 Jump +Raise",
                                        "update 1 Air"));
    EXPECT_EQ(anim.GetLayerWeight(1), 1.0f) << "exit lowered it, enter raised it again";

    anim.SetBool("Jump", false);
    anim.Update(0.1f, rec);
    // Leaving Jump for Idle runs the exit function, and nothing raises the weight again.
    EXPECT_EQ(anim.GetLayerWeight(1), 0.0f);

    // Calls Update from inside Update. The exception thrown by the inner call travels through this
    // callback and out of the outer one.
    rec.onUpdate = [&](int, const std::string&)
    {
        anim.Update(0.1f, rec);
    };
    EXPECT_THROW(anim.Update(0.1f, rec), std::logic_error);
    rec.onUpdate = nullptr;
    // Whatever marks an update as running has to be reset when an exception leaves it, or this
    // call would be refused as well.
    EXPECT_NO_THROW(anim.Update(0.1f, rec)) << "a failed update leaves the runtime usable";
}

// Getters and setters by name never fail: an unknown name or the wrong kind makes a set do nothing
// and a get return false or zero.
TEST(AnimatorRuntime, ParametersStartAtTheirDefaultsAndIgnoreUnknownNames)
{
    AnimatorRuntime anim = Make(R"({
      "parameters": [{"name": "On", "type": "bool", "default": true}, {"name": "Speed", "type": "float", "default": 2.5},
                     {"name": "Count", "type": "int", "default": -4}],
      "layers": [{"name": "Base", "states": [{"name": "A"}]}]})");
    EXPECT_TRUE(anim.GetBool("On"));
    EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(anim.GetInt("Count"), -4);

    anim.SetBool("Missing", true);
    anim.SetFloat("On", 9.0f); // wrong kind: ignored
    anim.SetInt("Speed", 9);
    EXPECT_FALSE(anim.HasParameter("Missing"));
    EXPECT_TRUE(anim.HasParameter("Speed"));
    EXPECT_FALSE(anim.GetBool("Missing"));
    // On is a bool, so reading it as a float gives 0 rather than a converted 1.
    EXPECT_EQ(anim.GetFloat("On"), 0.0f);
    EXPECT_TRUE(anim.GetBool("On"));
    // Speed still has its default, so the integer 9 set above was not converted to a float.
    EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);

    anim.SetBool("On", false);
    anim.SetFloat("Speed", -1.0f);
    anim.SetInt("Count", 7);
    EXPECT_FALSE(anim.GetBool("On"));
    EXPECT_EQ(anim.GetFloat("Speed"), -1.0f);
    EXPECT_EQ(anim.GetInt("Count"), 7);

    // Missing controller data is refused on construction, so the other methods can count on having
    // it.
    EXPECT_THROW(AnimatorRuntime(nullptr), std::invalid_argument);
}

} // namespace
} // namespace engine
