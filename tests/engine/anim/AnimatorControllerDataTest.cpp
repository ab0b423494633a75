/*
 * Checks how controller JSON becomes AnimatorControllerData. One test loads a real asset through
 * LoadFile, one parses a sparse text to see the defaults, and a table of faulty texts goes through
 * Parse to check what the error message says. WithLayer and WithTransition build many of those
 * faulty texts by splicing a fragment into one fixed skeleton. The last test writes to the
 * temporary directory and checks that LoadFile puts the path into its errors.
 */
#include "engine/anim/AnimatorControllerData.h"
#include "support/Support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine
{
namespace
{

using testing::HasSubstr;

// Tied to the contents of assets/anim/example.json: changing its layers, weights, state names or
// the run clip's events means changing the numbers here.
TEST(AnimatorControllerData, LoadsTheShippedExample)
{
    const auto data = AnimatorControllerData::LoadFile(testsupport::SourceDir() / "assets/anim/example.json");

    // A fatal check, because layers[0] and layers[1] are subscripted below and would read out of
    // range otherwise.
    ASSERT_EQ(data.layers.size(), 2u);
    const AnimLayer& base = data.layers[0];
    EXPECT_EQ(base.name, "Base");
    EXPECT_EQ(base.defaultWeight, 1.0f);
    EXPECT_EQ(data.layers[1].defaultWeight, 0.0f);
    // defaultState is an index into this layer's states, not a name. The cast only satisfies the
    // subscript type; a negative value would turn into a huge index.
    EXPECT_EQ(base.states[static_cast<std::size_t>(base.defaultState)].name, "Player_idle");

    const int jump = data.StateIndex(0, "Player_jump");
    // Must stop the test on failure: the next line casts jump to an unsigned type, so a negative
    // result would read far outside the vector.
    ASSERT_GE(jump, 0);
    const AnimState& jumpState = base.states[static_cast<std::size_t>(jump)];
    EXPECT_EQ(jumpState.hooks, std::vector<std::string>{"PlayerJumpBehaviour"});
    // An inline clip without a name takes its state's name.
    ASSERT_GE(jumpState.clip, 0);
    EXPECT_EQ(data.clips[static_cast<std::size_t>(jumpState.clip)].name, "Player_jump");
    EXPECT_FALSE(data.clips[static_cast<std::size_t>(jumpState.clip)].loop);

    // Events are kept in time order whatever the file's order.
    const AnimState& run = base.states[static_cast<std::size_t>(data.StateIndex(0, "Player_run"))];
    // A state holds the index of its clip in data.clips, the list shared by the whole controller,
    // and inline clips are stored there too.
    const AnimClip& runClip = data.clips[static_cast<std::size_t>(run.clip)];
    ASSERT_EQ(runClip.events.size(), 2u);
    EXPECT_EQ(runClip.events[0].time, 0.0f);
    EXPECT_EQ(runClip.events[1].time, 0.25f);
    // The length is calculated, so it is compared with a tolerance, while the event times above
    // are stored values that a float holds exactly.
    EXPECT_FLOAT_EQ(runClip.Length(), 0.5f);

    const AnimParameter& combo = data.parameters[static_cast<std::size_t>(data.ParameterIndex("Combo"))];
    EXPECT_EQ(combo.type, AnimParamType::Int);
    // -1 marks a state without a clip, so code must test the index before using it on data.clips.
    EXPECT_EQ(data.layers[1].states[0].clip, -1);
    // Any-state transitions belong to the layer and are kept apart from the transitions of its
    // states.
    EXPECT_EQ(base.anyState.size(), 3u);
}

// Pins the values a file gets when it leaves keys out. Existing controllers depend on them, so
// changing a default changes how those files play.
TEST(AnimatorControllerData, FillsDefaultsForOmittedKeys)
{
    const auto data = AnimatorControllerData::Parse(R"({
        "parameters": [{"name": "B", "type": "bool"}, {"name": "F", "type": "float"}, {"name": "I", "type": "int"}],
        "layers": [
            {"name": "L0", "states": [{"name": "A", "clip": {"frames": ["a"]}}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]},
            {"name": "L1", "states": [{"name": "C"}]}
        ]})",
                                                    "mem");
    // The default weight depends on position: the first layer gets 1, the second gets 0 and stays
    // hidden until something raises it.
    EXPECT_EQ(data.layers[0].defaultWeight, 1.0f);
    EXPECT_EQ(data.layers[1].defaultWeight, 0.0f);
    EXPECT_EQ(data.layers[0].defaultState, 0);
    const AnimState& a = data.layers[0].states[0];
    EXPECT_EQ(a.speed, 1.0f);
    // The text has no "clips" list, so the inline clip of state A becomes entry 0 of the shared
    // list.
    EXPECT_EQ(data.clips[0].frameRate, 12.0f);
    EXPECT_TRUE(data.clips[0].loop);
    ASSERT_EQ(a.transitions.size(), 1u);
    // "hasExitTime" without "exitTime" means 1.0, which is one full pass of the clip.
    EXPECT_EQ(a.transitions[0].exitTime, 1.0f);
    // The target name is resolved while parsing: "B" is the second state of L0, hence index 1.
    EXPECT_EQ(a.transitions[0].to, 1);
    EXPECT_FALSE(data.parameters[0].defaultBool);
    EXPECT_EQ(data.parameters[1].defaultFloat, 0.0f);
    EXPECT_EQ(data.parameters[2].defaultInt, 0);
}

// One row of the fault table: a label for failure output, the text to parse, and the pieces the
// message must contain. Only pieces are matched, so the wording may change as long as the place
// and the offending name stay in it.
struct BrokenFile
{
    const char* what;
    std::string json;
    std::vector<std::string> mustMention;
};

// Wraps one layer "Base" with states Idle (clip "idle") and Run; `layerExtra` is spliced into the layer.
std::string WithLayer(const std::string& layerExtra,
                      const std::string& states = R"([{"name": "Idle", "clip": "idle"}, {"name": "Run"}])")
{
    // Declares one parameter of each kind tested below, so that a condition can be given the wrong
    // type for each. layerExtra lands directly after the states array, so a non-empty one has to
    // begin with a comma.
    return R"({"parameters": [{"name": "Jump", "type": "bool"}, {"name": "Speed", "type": "float"},
                                {"name": "Count", "type": "int"}],
               "clips": [{"name": "idle", "frames": ["i0", "i1"], "frameRate": 4}],
               "layers": [{"name": "Base", "states": )" +
           states + layerExtra + "}]}";
}

// Puts one condition object on an Idle to Run transition. The transition has no exit time, so the
// condition is the only thing that can trigger it.
std::string WithTransition(const std::string& condition)
{
    return WithLayer(R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [)" + condition +
                     "]}]");
}

// Each message has to begin with the source name and then lead the reader to the fault by layer,
// state, transition, clip or parameter, as far as the row asks for it.
TEST(AnimatorControllerData, BrokenFilesNameTheFilePlaceAndName)
{
    // Rows about parameters and top-level clips also carry an empty "layers" list, which the "no
    // layers" row shows to be an error itself. They pass only while parameters and clips are
    // checked before the layers. In the late event row the clip has 2 frames at 4 a second, so it
    // ends at 0.5 s and an event at 0.6 lies outside.
    const std::vector<BrokenFile> cases = {
        {"unknown parameter in a condition",
         WithTransition(R"({"param": "Sped", "greater": 1})"),
         {"layer 'Base'", "transition 'Idle' -> 'Run'", "unknown parameter 'Sped'"}},
        {"unknown target state",
         WithLayer(R"(, "transitions": [{"from": "Idle", "to": "Rnu", "hasExitTime": true}])"),
         {"layer 'Base'", "unknown target state 'Rnu'"}},
        {"unknown source state",
         WithLayer(R"(, "transitions": [{"from": "Idel", "to": "Run", "hasExitTime": true}])"),
         {"layer 'Base'", "unknown source state 'Idel'"}},
        {"unknown any-state target",
         WithLayer(R"(, "anyState": [{"to": "Fly", "conditions": [{"param": "Jump", "equals": true}]}])"),
         {"layer 'Base'", "any-state", "unknown target state 'Fly'"}},
        {"unknown default state", WithLayer(R"(, "defaultState": "Sleep")"), {"layer 'Base'", "'Sleep'"}},
        {"unknown clip",
         WithLayer("", R"([{"name": "Idle", "clip": "idel"}])"),
         {"layer 'Base'", "state 'Idle'", "unknown clip 'idel'"}},
        {"bool tested with greater",
         WithTransition(R"({"param": "Jump", "greater": 0})"),
         {"transition 'Idle' -> 'Run'", "wrong type", "bool parameter 'Jump'"}},
        {"bool compared with a number",
         WithTransition(R"({"param": "Jump", "equals": 1})"),
         {"wrong type", "bool parameter 'Jump'"}},
        {"float tested for equality",
         WithTransition(R"({"param": "Speed", "equals": 1.0})"),
         {"wrong type", "float parameter 'Speed'"}},
        {"int compared with a fraction",
         WithTransition(R"({"param": "Count", "greater": 1.5})"),
         {"wrong type", "int parameter 'Count'"}},
        {"two tests in one condition",
         WithTransition(R"({"param": "Count", "greater": 1, "less": 3})"),
         {"'Count'", "exactly one"}},
        {"misspelt key",
         WithLayer(R"(, "transitions": [{"from": "Idle", "to": "Run", "hasExitTme": true}])"),
         {"transition 'Idle' -> 'Run'", "unknown key 'hasExitTme'"}},
        {"transition that would always fire",
         WithLayer(R"(, "transitions": [{"from": "Idle", "to": "Run"}])"),
         {"transition 'Idle' -> 'Run'", "condition or an exit time"}},
        {"duplicate state",
         WithLayer("", R"([{"name": "Idle"}, {"name": "Idle"}])"),
         {"layer 'Base'", "duplicate state name 'Idle'"}},
        {"negative speed", WithLayer("", R"([{"name": "Idle", "speed": -1}])"), {"state 'Idle'", "'speed'"}},
        {"speed given as text",
         WithLayer("", R"([{"name": "Idle", "speed": "fast"}])"),
         {"state 'Idle'", "wrong type", "'speed'"}},
        {"weight out of range", WithLayer(R"(, "weight": 2)"), {"layer 'Base'", "'weight'"}},
        {"layer without states",
         R"({"layers": [{"name": "Base", "states": []}]})",
         {"layer 'Base'", "state"}},
        {"no layers", R"({"layers": []})", {"layer"}},
        {"duplicate parameter",
         R"({"parameters": [{"name": "A", "type": "bool"}, {"name": "A", "type": "int"}], "layers": []})",
         {"duplicate parameter name 'A'"}},
        {"unknown parameter type",
         R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": []})",
         {"parameter 'Go'", "unknown parameter type 'trigger'"}},
        {"int default as a fraction",
         R"({"parameters": [{"name": "N", "type": "int", "default": 0.5}], "layers": []})",
         {"parameter 'N'", "wrong type"}},
        {"clip without frames",
         R"({"clips": [{"name": "walk", "frames": []}], "layers": []})",
         {"clip 'walk'", "frame"}},
        {"clip with zero frame rate",
         R"({"clips": [{"name": "walk", "frames": ["w"], "frameRate": 0}], "layers": []})",
         {"clip 'walk'", "'frameRate'"}},
        {"event after the clip's end",
         R"({"clips": [{"name": "walk", "frames": ["w0", "w1"], "frameRate": 4, "events": [{"time": 0.6, "method": "Step"}]}], "layers": []})",
         {"clip 'walk'", "event 'Step'", "outside the clip"}},
        {"inline clip fault names its state",
         WithLayer("", R"([{"name": "Idle", "clip": {"frames": ["a"], "loop": 1}}])"),
         {"state 'Idle'", "'loop'"}},
        {"clip of the wrong type",
         WithLayer("", R"([{"name": "Idle", "clip": 3}])"),
         {"state 'Idle'", "wrong type", "'clip'"}},
        {"not JSON", R"({"layers": [)", {"not valid JSON"}},
        {"not an object", R"([1, 2])", {"expected an object"}},
    };
    for (const BrokenFile& broken : cases)
    {
        // Adds the row's label to each failure inside the loop, since the line number is the same
        // for all rows.
        SCOPED_TRACE(broken.what);
        try
        {
            AnimatorControllerData::Parse(broken.json, "anim/broken.json");
            // Reached only if Parse returns normally. An exception of another type is not caught
            // below and would end the test with the later rows unchecked.
            ADD_FAILURE() << "loaded without an error";
        }
        catch (const AnimDataError& e)
        {
            const std::string message = e.what();
            // rfind with position 0 can match only at the start, so this is a prefix test on the
            // name given to Parse as its second argument.
            EXPECT_EQ(message.rfind("anim/broken.json: ", 0), 0u) << message;
            for (const std::string& part : broken.mustMention)
            {
                EXPECT_THAT(message, HasSubstr(part));
            }
        }
    }
}

TEST(AnimatorControllerData, LoadFileNamesThePathOnFailure)
{
    // TempDir ends with a path separator, so the file name can be appended directly.
    const std::string missing = testing::TempDir() + "no_such_controller.json";
    EXPECT_THAT([&] { AnimatorControllerData::LoadFile(missing); },
                testing::ThrowsMessage<AnimDataError>(HasSubstr(missing)));

    const std::string broken = testing::TempDir() + "broken_controller.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // LoadFile opens the file.
    std::ofstream(broken)
        << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "nope"}]}]})";
    // One message has to carry both the path and the unknown clip name, so the path must be added
    // to parse errors as well as to open errors.
    EXPECT_THAT(
        [&] { AnimatorControllerData::LoadFile(broken); },
        testing::ThrowsMessage<AnimDataError>(testing::AllOf(HasSubstr(broken), HasSubstr("'nope'"))));
}

} // namespace
} // namespace engine
