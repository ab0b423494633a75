// Level 1 with some of its values replaced, loaded as the game loads it and played for 90 frames with
// the hero running and jumping. Each 3-byte record of the input picks a value of the scene file (two
// bytes) and what to put there (one byte: a value from the table, or a small number made of it).

#include "FuzzSupport.h"

#include "engine/data/DataError.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// Zero-based index into the project's scene list, so the fourth entry. Shipped reads that scene
// and the harness later puts its scratch file in the same slot.
constexpr int kLevel = 3;

// Parsed once and shared by every input, so it must stay unmodified; the harness edits a copy of
// the scene.
struct Level
{
    engine::Json scene;
    std::vector<engine::Json::json_pointer> leaves;
    std::vector<std::string> files;
};

// Walks depth first, extending the pointer by a key or an index, and records each value that is
// neither object nor array. For {"a":[5,{"b":true}]} it yields /a/0 and /a/1/b. Empty containers
// add nothing, so they are never picked for replacement.
void CollectLeaves(const engine::Json& v, const engine::Json::json_pointer& at,
                   std::vector<engine::Json::json_pointer>& out)
{
    if (v.is_object())
    {
        for (const auto& [key, child] : v.items())
        {
            CollectLeaves(child, at / key, out);
        }
    }
    else if (v.is_array())
    {
        for (size_t i = 0; i < v.size(); ++i)
        {
            CollectLeaves(v[i], at / i, out);
        }
    }
    else
    {
        out.push_back(at);
    }
}

const Level& Shipped()
{
    static const Level level = []
    {
        Level l;
        const auto settings = engine::ProjectSettings::Load(fuzz::AssetsRoot() / "settings" / "project.json");
        l.files = settings.scenes;
        l.scene = engine::ReadJsonFile(fuzz::AssetsRoot() / l.files.at(kLevel));
        CollectLeaves(l.scene, engine::Json::json_pointer(), l.leaves);
        return l;
    }();
    return level;
}

// Bytes 0 to 31 index the table of edge cases: numeric limits, wrong types, names and odd-sized
// arrays. The other bytes give eighths around zero: 32 becomes -16, 160 becomes 0 and 255 becomes
// 11.875.
engine::Json Replacement(uint8_t pick)
{
    static const engine::Json kTable[] = {0,
                                          -1,
                                          1,
                                          0.5,
                                          -0.5,
                                          1e6,
                                          -1e6,
                                          1e-7,
                                          1e-40,
                                          1e39,
                                          -1e39,
                                          1e300,
                                          2147483647,
                                          -2147483648LL,
                                          4294967297LL,
                                          31,
                                          32,
                                          nullptr,
                                          true,
                                          false,
                                          "",
                                          ".",
                                          "/",
                                          "Player",
                                          "Ground",
                                          "Map",
                                          "Hero",
                                          engine::Json::array(),
                                          engine::Json::object(),
                                          engine::Json::array({0, 0}),
                                          engine::Json::array({1e39, 0}),
                                          engine::Json::array({0, 0, 0, 0, 0})};
    constexpr size_t kCount = sizeof kTable / sizeof kTable[0];
    if (pick < kCount)
    {
        return kTable[pick];
    }
    return double(int(pick) - 160) / 8.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Level& level = Shipped();
    engine::Json scene = level.scene;
    // At most eight records are used, and one or two bytes left at the end are ignored: 7 bytes
    // make two records.
    for (size_t i = 0; i + 3 <= size && i < 3 * 8; i += 3)
    {
        // The two bytes form a big-endian number, wrapped to the leaf count: bytes 1 and 4 give
        // 260, which with 100 leaves picks leaf 60.
        const size_t leaf = (size_t(data[i]) << 8 | data[i + 1]) % level.leaves.size();
        // No leaf's pointer is a prefix of another's, so putting an array or object here leaves
        // the remaining pointers valid. When two records pick the same leaf, the later one wins.
        scene[level.leaves[leaf]] = Replacement(data[i + 2]);
    }
    const std::filesystem::path file = fuzz::WriteScratch("level.json", scene.dump());
    fuzz::GameApp app;
    std::vector<std::filesystem::path> files;
    for (const std::string& f : level.files)
    {
        files.push_back(fuzz::AssetsRoot() / f);
    }
    // Must come before the scene builder is set, because the lambda captures the list by value.
    // The other slots keep their shipped scenes, so a scene change during play still finds a file.
    files[kLevel] = file;
    app.App().SetSceneBuilder([files](engine::App& a, int index, engine::Scene&)
                              { engine::SceneLoader::Build(a, files.at(size_t(index))); },
                              int(files.size()));
    // Only the load may refuse with a DataError; one thrown during the frames below is outside
    // this try and escapes.
    try
    {
        app.App().LoadSceneNow(kLevel);
    }
    catch (const engine::DataError& e)
    {
        if (std::getenv("EB_FUZZ_VERBOSE") != nullptr)
        {
            std::fprintf(stderr, "refused: %s\n", e.what());
        }
        return 0;
    }
    engine::InputSystem* input = app.App().Get<engine::InputSystem>();
    for (int frame = 0; frame < 90; ++frame)
    {
        if (input != nullptr)
        {
            // The axis is 1 for frames 0 to 44 and -1 for 45 to 89. Jump is down for single
            // frames, at 0, 20, 40, 60 and 80, and released in between, so each is a new press.
            input->SetAxis("Horizontal", frame < 45 ? 1.0f : -1.0f, engine::InputSource::Script);
            input->SetButton("Jump", frame % 20 == 0, engine::InputSource::Script);
            input->SetButton("Fire1", frame % 15 == 0, engine::InputSource::Script);
        }
        app.App().Frame(1.0f / 60.0f);
    }
    return 0;
}
