/*
 * Checks that script text is parsed into actions in frame order, that bad lines are refused with
 * file, line and reason, and that the actions reach the input layer in the right frame. The
 * parsing tests work on text in memory. The last one installs the input system in a test app and,
 * for each frame, applies the script before it steps the app.
 */
#include "app/Script.h"
#include "engine/input/InputSystem.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using app::Script;
using app::ScriptAction;

TEST(Script, ParsesEveryVerbCommentsAndBlankLinesInFrameOrder)
{
    std::string error;
    auto s = Script::Parse("# warm-up\n"
                           "0 axis Horizontal=1\n"
                           "30 press Jump\n"
                           "\n"
                           "32 release Jump   # let go\n"
                           "90 key Escape\n"
                           "120 click 0.5,0.8\n",
                           "run.txt", error);
    ASSERT_TRUE(s) << error;
    // Seven lines give five actions, since the comment and the blank line produce none.
    ASSERT_EQ(s->Actions().size(), 5u);
    EXPECT_EQ(s->Actions()[0].verb, ScriptAction::Verb::Axis);
    EXPECT_EQ(s->Actions()[0].name, "Horizontal");
    EXPECT_FLOAT_EQ(s->Actions()[0].value, 1.0f);
    EXPECT_EQ(s->Actions()[1].frame, 30);
    EXPECT_EQ(s->Actions()[1].line, 3);
    EXPECT_EQ(s->Actions()[4].verb, ScriptAction::Verb::Click);
    EXPECT_FLOAT_EQ(s->Actions()[4].point.y, 0.8f);
}

TEST(Script, BadLinesNameTheFileTheLineAndTheProblem)
{
    // Each bad line is paired with a piece of the message it must produce. The pieces are short,
    // so the rest of the wording may change without breaking the test.
    const std::pair<const char*, const char*> cases[] = {
        {"x press Jump", "not a frame number"},
        {"-1 press Jump", "not a frame number"},
        {"5 jump", "expected FRAME VERB ARG"},
        {"5 hop Jump", "unknown verb"},
        {"5 axis Horizontal", "NAME=VALUE"},
        {"5 axis Horizontal=2", "-1..1"},
        {"5 axis =1", "NAME=VALUE"},
        {"5 key Banana", "unknown key"},
        {"5 click 0.5", "X,Y"},
        {"5 click 1.5,0.2", "0..1"},
        {"5 press Jump now", "too many words"},
        {"5 press Jmup", "unknown button"},
        {"5 axis Vertical=1", "unknown axis"},
        // One number syntax everywhere: what --frames refuses, a script refuses too.
        {"0x10 press Jump", "not a frame number"},
        {"+5 press Jump", "not a frame number"},
        {"5 axis Horizontal=0x1p-1", "NAME=VALUE"},
        {"5 axis Horizontal=+0.5", "NAME=VALUE"},
        {"5 axis Horizontal=nan", "NAME=VALUE"},
        {"5 click 0x1p-1,0.5", "X,Y"},
        {"5 click 0.5,inf", "X,Y"},
    };
    for (const auto& [line, problem] : cases)
    {
        std::string error;
        EXPECT_FALSE(Script::Parse(std::string("# header\n") + line + "\n", "bad.txt", error)) << line;
        EXPECT_NE(error.find("bad.txt:2:"), std::string::npos) << error;
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
}

// Lines out of frame order used to be sorted silently, hiding a mistyped frame number.
TEST(Script, ALineOutOfFrameOrderIsAnErrorNamingIt)
{
    std::string error;
    EXPECT_FALSE(
        Script::Parse("0 axis Horizontal=1\n30 press Jump\n\n# oops\n3 release Jump\n", "run.txt", error));
    EXPECT_EQ(error, "run.txt:5: frame 3 comes after frame 30; lines must be in frame order");
    // Equal frames are allowed, as with the two actions at frame 4; only a step backwards is
    // refused.
    EXPECT_TRUE(Script::Parse("4 press Jump\n4 release Jump\n5 key Escape\n", "run.txt", error)) << error;
}

TEST(Script, AFolderIsNotAScript)
{
    std::string error;
    EXPECT_FALSE(Script::Load(std::filesystem::temp_directory_path(), error));
    EXPECT_NE(error.find("not a script file (a folder)"), std::string::npos) << error;
}

TEST(Script, ActionsReachTheInputLayerInTheirFrame)
{
    testsupport::TestApp t;
    engine::InputSystem& input = engine::InstallInput(t.app());
    std::string error;
    auto s = Script::Parse(
        "0 axis Horizontal=-0.5\n2 press Jump\n3 release Jump\n4 key Escape\n5 click 0.25,0.75\n", "run.txt",
        error);
    ASSERT_TRUE(s);
    std::vector<std::string> seen;
    // Runs one frame past the last action at frame 5, so the empty entry for frame 6 shows that
    // the tap did not linger.
    for (long frame = 0; frame < 7; ++frame)
    {
        // Must come before the step, so that the step already sees this frame's input. The other
        // way round, each event would appear a frame late.
        s->Apply(frame, input);
        t.Step(1);
        std::string f = std::to_string(frame) + ":";
        if (input.GetButtonDown("Jump"))
        {
            f += "jump";
        }
        if (input.GetButtonUp("Jump"))
        {
            f += "up";
        }
        if (input.GetKeyDown(engine::KeyCode::Escape))
        {
            f += "esc";
        }
        // A click begins and ends within one frame, so both flags are set on the same finger.
        if (!input.GetFingers().empty() && input.GetFingers()[0].began && input.GetFingers()[0].ended)
        {
            f += "tap";
        }
        seen.push_back(f);
    }
    // The axis was set once at frame 0 and still holds its value after the last frame, unlike the
    // key and the click, which last one frame.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:", "1:", "2:jump", "3:up", "4:esc", "5:tap", "6:"}));
}
