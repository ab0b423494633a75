/*
 * Writes small JSON scenes to a temporary folder, loads them, and checks which numbers a component
 * field accepts and how a refusal is worded. The fixture registers one component with explicit
 * ranges on some fields and none on others, so both given and default limits are exercised. Most
 * tests compose a scene, pass it to LoadError and search the returned message; an empty message
 * means the scene loaded. The last test uses the checking entry point instead, which collects
 * errors rather than stopping at the first.
 */
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace
{

// Holds one field for each kind of value the range tests feed in: scalars, vectors, integers, a
// list, a layer mask, a colour and a reference.
class Tuned : public Component
{
public:
    float speed = 0.0f;
    float fraction = 0.0f;
    // A zero here would lie below the minimum of 0.001 registered for this field.
    Vector2 size{1.0f, 1.0f};
    Vector3 offset;
    int32_t count = 0;
    int32_t steps = 0;
    std::vector<float> weights;
    LayerMask mask;
    Color tint;
    Ref<GameObject> target;
};

class FieldRangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests apart when several processes run at
        // the same time.
        dir = std::filesystem::temp_directory_path() /
              ("eb-range-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "prefabs");
        // The create_directories call above also makes the folder this copy lands in. Without a
        // recursive option, only files directly inside settings are copied, not its subfolders.
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings", dir / "settings");
        ComponentRegistry& registry = InstallEngine(t.app(), {dir, std::nullopt});
        // Registration has to come before any load, since scenes name the type and its fields by
        // these strings. Fields without a range, such as speed and offset, still get the default
        // limit of -1000000 to 1000000; a range on a list or vector applies to each element.
        registry.Register<Tuned>("Tuned")
            .Field("speed", &Tuned::speed)
            .Field("fraction", &Tuned::fraction, FieldRange{0.0, 1.0})
            .Field("size", &Tuned::size, FieldRange::AtLeast(0.001))
            .Field("offset", &Tuned::offset)
            .Field("count", &Tuned::count)
            .Field("steps", &Tuned::steps, FieldRange{0, 10})
            .Field("weights", &Tuned::weights, FieldRange{0.0, 5.0})
            .Field("mask", &Tuned::mask)
            .Field("tint", &Tuned::tint)
            .RequiredField("target", &Tuned::target);
    }
    // Runs even after a failed ASSERT, so a failing test does not leave its folder behind.
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path p = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the path is used. An existing file of that name is
        // overwritten.
        std::ofstream(p) << text;
        return p;
    }
    /// A scene of one object "A" holding a Tuned with `fields` (JSON members) and `layer`.
    std::filesystem::path Scene(const std::string& fields, const std::string& object = "")
    {
        // The target names the object itself, which fills the required reference and leaves the
        // tested value as the only thing that can fail. The object text is spliced in as it is and
        // must bring its own leading comma, while fields get theirs here.
        return Write("scene.json", R"({"objects": [{"name": "A")" + object +
                                       R"(, "components": [{"type": "Tuned", "target": "A")" +
                                       (fields.empty() ? "" : ", " + fields) + "}]}]}");
    }
    // Returns the message of a refused load, or an empty string if it succeeded. Only DataError is
    // caught: an exception of another type escapes and fails the test, which is part of what the
    // tests check.
    std::string LoadError(const std::filesystem::path& file)
    {
        try
        {
            SceneLoader::Build(t.app(), file);
        }
        catch (const DataError& e)
        {
            return e.what();
        }
        return "";
    }

    testsupport::TestApp t;
    std::filesystem::path dir;
};

TEST_F(FieldRangeTest, NumbersOutsideTheirFieldsRangeAreRefusedNamingFileObjectAndField)
{
    struct Case
    {
        const char* fields;
        const char* object;
        // Each entry must occur somewhere in the message; their order does not matter.
        std::vector<std::string> mention;
    };
    // The integer cases sit just past a type's limit. 4294967297 is 2^32 + 1, whose low 32 bits
    // are 1, so cutting it would quietly load a plausible count or layer. 18446744073709551615 is
    // 2^64 - 1, too big even for a signed 64-bit integer.
    const Case cases[] = {
        // Beyond a float: used to load and then make every frame crawl or abort in the physics.
        {R"("speed": 1e39)",
         "",
         {"scene.json", "object \"A\"", "speed", "from -1000000 to 1000000", "1e+39"}},
        {R"("speed": -1e300)", "", {"speed", "from -1000000 to 1000000"}},
        {R"("offset": [0, 1e39, 0])", "", {"offset", "from -1000000"}},
        {"", R"(, "position": [1e39, 0])", {"object \"A\"", "position"}},
        {"", R"(, "scale": [1, 1e300])", {"scale"}},
        {R"("fraction": 1.5)", "", {"fraction", "from 0 to 1"}},
        {R"("size": [1, 0])", "", {"size", "from 0.001"}},
        {R"("weights": [1, 6])", "", {"weights[1]", "from 0 to 5"}},
        {R"("tint": [2, 0, 0])", "", {"tint", "from 0 to 1"}},
        // Integers beyond their type used to be cut to their low bits.
        {R"("count": 4294967297)", "", {"count", "32-bit integer", "4294967297"}},
        {R"("count": -2147483649)", "", {"count", "32-bit integer"}},
        {R"("count": 18446744073709551615)", "", {"count", "32-bit integer"}},
        {R"("steps": 11)", "", {"steps", "from 0 to 10"}},
        {"", R"(, "layer": 4294967297)", {"layer", "4294967297"}},
        {R"("mask": 4294967296)", "", {"mask", "32-bit layer mask"}},
        {R"("mask": [4294967297])", "", {"mask", "unknown layer"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields + std::string(c.object));
        const std::string error = LoadError(Scene(c.fields, c.object));
        // Stops the whole test, not just this case, so later rows are not tried once one loads.
        ASSERT_FALSE(error.empty()) << "loaded";
        for (const std::string& word : c.mention)
        {
            EXPECT_NE(error.find(word), std::string::npos) << error << " does not mention " << word;
        }
    }
}

TEST_F(FieldRangeTest, ValuesAtTheEdgesOfTheirRangeLoad)
{
    // Limits are inclusive at both ends. The mask of -1 stands for all 32 bits set, and 31 is the
    // highest layer such a mask can hold.
    ASSERT_EQ(LoadError(Scene(R"("speed": -1e6, "fraction": 1, "size": [0.001, 1e6], "count": -2147483648,
                              "steps": 10, "weights": [0, 5], "mask": -1, "tint": [1, 1, 1, 0])",
                              R"(, "layer": 31, "position": [1e6, -1e6])")),
              "");
    auto* tuned = t.app().GetActiveScene().FindByPath("A")->GetComponent<Tuned>();
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->speed, -1e6f);
    EXPECT_EQ(tuned->fraction, 1.0f);
    EXPECT_EQ(tuned->size.x, 0.001f);
    EXPECT_EQ(tuned->count, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(tuned->steps, 10);
    EXPECT_EQ(tuned->mask.value, 0xffffffffu);
}

TEST_F(FieldRangeTest, EveryJsonFailureIsADataErrorNamingTheFile)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string mention;
    };
    const Case cases[] = {
        // A number beyond a double used to escape the loaders as a JSON library exception.
        {"beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "not valid JSON"},
        // Nested this deep, building the value and printing it in a message used to overflow the stack.
        {"deep nesting", "{\"objects\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
         "nested deeper than 128 levels"},
        {"syntax", "{\"objects\": [}", "line 1: not valid JSON"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError(Write("scene.json", c.text));
        EXPECT_NE(error.find("scene.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        // The nested case is over 100000 characters long, so this bound shows that the message
        // does not echo its input.
        EXPECT_LT(error.size(), 300u) << error;
    }
    // The path exists, so a test for existence alone would let a folder through to the reader.
    std::filesystem::create_directories(dir / "folder.json");
    EXPECT_NE(LoadError(dir / "folder.json").find("not a regular file"), std::string::npos);
}

TEST_F(FieldRangeTest, MessagesQuoteOnlyAShortExcerptOfABadValue)
{
    // Builds an array of 20001 strings, about 80000 characters, for a field that expects one
    // number.
    std::string big = "[";
    for (int i = 0; i < 20000; ++i)
    {
        big += "\"x\",";
    }
    big += "\"x\"]";
    const std::string error = LoadError(Scene("\"speed\": " + big));
    EXPECT_NE(error.find("speed"), std::string::npos) << error;
    EXPECT_NE(error.find("[\"x\",\"x\""), std::string::npos) << error;
    EXPECT_LT(error.size(), 300u);
}

TEST_F(FieldRangeTest, TheCheckReportsEveryEmptyRequiredReference)
{
    // A gives null and C leaves the member out; both count as empty. D is correctly filled and
    // must add no error.
    Write("scene.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Tuned", "target": null}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Tuned"}]}]},
        {"name": "D", "components": [{"type": "Tuned", "target": "A"}]}]})");
    SceneLoader::CheckResult r = SceneLoader::Check(t.app(), dir / "scene.json");
    // Asserted, because the lines below index both entries.
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_NE(
        std::string(r.errors[0].what()).find("object \"A\": Tuned.target: a required reference is empty"),
        std::string::npos)
        << r.errors[0].what();
    EXPECT_NE(std::string(r.errors[1].what()).find("object \"B/C\": Tuned.target"), std::string::npos)
        << r.errors[1].what();
}

} // namespace
