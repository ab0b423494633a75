// An update that only moves the clock skips the events, transitions and frame work. Whatever it skips
// must be exactly what the full update would have found to do nothing: a runtime that takes the short
// way is checked against a twin that is made to take the full way every update.
#include "engine/anim/AnimatorRuntime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
namespace
{

class Log : public AnimatorListener
{
public:
    void OnStateEnter(int layer, const std::string& state, const std::vector<std::string>&) override
    {
        lines.push_back("enter " + std::to_string(layer) + " " + state);
    }
    void OnStateUpdate(int layer, const std::string& state, const std::vector<std::string>&) override
    {
        lines.push_back("update " + std::to_string(layer) + " " + state);
    }
    void OnStateExit(int layer, const std::string& state, const std::vector<std::string>&) override
    {
        lines.push_back("exit " + std::to_string(layer) + " " + state);
    }
    void OnEvent(const std::string& method) override { lines.push_back("event " + method); }
    std::vector<std::string> lines;
};

// Frame rates that do not divide the frame time, events off the frame grid, exit times inside and at the
// end of a clip, a held clip, an any-state transition and a second layer that the test raises and lowers.
const char* const kController = R"({
  "parameters": [{"name": "Attack", "type": "bool"}, {"name": "Speed", "type": "float"},
                 {"name": "Hits", "type": "int"}, {"name": "Noise", "type": "int"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Walk", "clip": {"frames": ["w0", "w1", "w2", "w3", "w4"], "frameRate": 7.3,
                                "events": [{"time": 0.0, "method": "Step"}, {"time": 0.3141, "method": "Step2"}]}},
      {"name": "Run", "speed": 1.7, "clip": {"frames": ["r0", "r1", "r2"], "frameRate": 12}},
      {"name": "Swing", "clip": {"frames": ["s0", "s1", "s2", "s3"], "frameRate": 10, "loop": false,
                                 "events": [{"time": 0.05, "method": "Sound"}, {"time": 0.15, "method": "HitOn"},
                                            {"time": 0.38, "method": "HitOff"}]}},
      {"name": "Hurt", "clip": {"frames": ["h0"], "frameRate": 24}}],
     "transitions": [
      {"from": "Walk", "to": "Swing", "conditions": [{"param": "Attack", "equals": true}]},
      {"from": "Walk", "to": "Run", "conditions": [{"param": "Speed", "greater": 2.5}], "hasExitTime": true, "exitTime": 0.6},
      {"from": "Run", "to": "Walk", "conditions": [{"param": "Speed", "less": 2.5}]},
      {"from": "Swing", "to": "Walk", "hasExitTime": true, "exitTime": 1.0},
      {"from": "Hurt", "to": "Walk", "hasExitTime": true, "exitTime": 3.5}],
     "anyState": [{"to": "Hurt", "conditions": [{"param": "Hits", "greater": 2}]}]},
    {"name": "Top", "weight": 0, "states": [
      {"name": "Blink", "clip": {"frames": ["b0", "b1"], "frameRate": 9.5,
                                 "events": [{"time": 0.1, "method": "Blink"}]}}]}]
})";

std::shared_ptr<const AnimatorControllerData> Controller()
{
    return std::make_shared<const AnimatorControllerData>(AnimatorControllerData::Parse(kController, "test"));
}

// Frame times as a game sees them: steady 60 and 144 Hz stretches, hitches, a pause (0) and odd values.
float FrameTime(int frame, uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    switch ((frame / 97) % 4)
    {
    case 0:
        return 1.0f / 60.0f;
    case 1:
        return 1.0f / 144.0f;
    case 2:
        return frame % 31 == 0 ? 0.0f : 0.001f + float(seed >> 8) / float(1u << 24) * 0.06f;
    default:
        return frame % 13 == 0 ? 0.25f : 0.1f;
    }
}

TEST(AnimatorQuietUpdate, MatchesAnUpdateThatLooksAtEverythingAndReportsEveryNewFrame)
{
    const auto data = Controller();
    AnimatorRuntime quiet(data);
    AnimatorRuntime full(data);
    Log quietLog;
    Log fullLog;
    uint32_t seed = 12345;
    AnimatorRuntime::FrameRef shown;
    int reported = 0;
    for (int frame = 0; frame < 4000; ++frame)
    {
        // The same game input for both; the twin also gets a parameter no transition reads, changed every
        // update, so it never takes the short way.
        for (AnimatorRuntime* anim : {&quiet, &full})
        {
            if (frame % 211 == 50)
            {
                anim->SetBool("Attack", true);
            }
            if (frame % 211 == 52)
            {
                anim->SetBool("Attack", false);
            }
            anim->SetFloat("Speed", (frame / 150) % 2 == 0 ? 1.0f : 4.0f); // mostly unchanged values
            if (frame % 400 == 399)
            {
                anim->SetInt("Hits", anim->GetInt("Hits") + 1);
            }
            if (frame % 700 == 300)
            {
                anim->SetInt("Hits", 0);
            }
            if (frame % 500 == 120)
            {
                anim->SetLayerWeight(1, 1.0f);
            }
            if (frame % 500 == 333)
            {
                anim->SetLayerWeight(1, 0.0f);
            }
            if (frame % 900 == 640)
            {
                anim->Play("Swing", 0, 0.3f);
            }
            if (frame % 900 == 100)
            {
                anim->Play("Run"); // while slow: it must go straight back to walking
            }
        }
        full.SetInt("Noise", frame);

        const float dt = FrameTime(frame, seed);
        const bool said = quiet.Update(dt, quietLog);
        full.Update(dt, fullLog);

        ASSERT_EQ(quietLog.lines, fullLog.lines) << "frame " << frame;
        quietLog.lines.clear();
        fullLog.lines.clear();
        ASSERT_EQ(quiet.CurrentStateName(0), full.CurrentStateName(0)) << "frame " << frame;
        ASSERT_EQ(quiet.NormalizedTime(0), full.NormalizedTime(0)) << "frame " << frame;
        ASSERT_EQ(quiet.NormalizedTime(1), full.NormalizedTime(1)) << "frame " << frame;
        const AnimatorRuntime::FrameRef now = quiet.VisibleFrameRef();
        ASSERT_EQ(now, full.VisibleFrameRef()) << "frame " << frame;
        if (!(now == shown))
        {
            ASSERT_TRUE(said) << "frame " << frame << ": a new frame went unreported";
            shown = now;
            ++reported;
        }
    }
    // The run must have gone through everything it is meant to compare.
    EXPECT_GT(reported, 300);
}

TEST(AnimatorQuietUpdate, SaysNothingChangedOnlyWhileTheFrameStands)
{
    AnimatorRuntime anim(Controller());
    Log log;
    EXPECT_TRUE(anim.Update(0.01f, log)) << "entering shows the first frame";
    // Walk turns its frame every 1/7.3 s (0.137 s): 0.01 s steps stay on frame 0 for 13 updates.
    int quietUpdates = 0;
    while (anim.CurrentFrame(0) == "w0")
    {
        if (!anim.Update(0.01f, log))
        {
            ++quietUpdates;
        }
    }
    EXPECT_EQ(anim.CurrentFrame(0), "w1");
    EXPECT_GE(quietUpdates, 12);

    EXPECT_FALSE(anim.Update(0.01f, log));
    anim.SetLayerWeight(1, 0.0f);
    EXPECT_TRUE(anim.Update(0.01f, log)) << "a weight set, even to its old value, may change the frame";
    anim.SetFloat("Speed", 1.0f);
    EXPECT_FALSE(anim.Update(0.01f, log)) << "a parameter that moves no transition changes no frame";
    anim.SetBool("Attack", true);
    EXPECT_TRUE(anim.Update(0.01f, log));
    EXPECT_EQ(anim.CurrentStateName(0), "Swing");
}

} // namespace
} // namespace engine
