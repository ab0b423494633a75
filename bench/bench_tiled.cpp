/*
 * Writes one generated Tiled level to a temporary folder and times two things with it: parsing the
 * map file, and building a scene that places the map. Level lays out the folder like an assets
 * folder, with settings, a prefab, the map and a scene, because the second benchmark starts the
 * whole engine on it. Both benchmarks fetch it through TheLevel before their timed loops, so
 * generating and compressing the data is not counted.
 */
#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/tiled/TiledMap.h"
#include "engine/data/tiled/TiledMaps.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TileBoxesCollider2D.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/Base64.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace engine;

// A long level: 400 x 40 cells, a ground layer with pits and ledges, a decoration layer, 300 placed
// objects; the tile data zlib-compressed as the editor saves it by default.
constexpr int kWidth = 400;
constexpr int kHeight = 40;
constexpr int kObjects = 300;

using testsupport::Base64;

// Turns cell ids into the text form of a tile layer: four bytes per id, lowest byte first, then
// zlib, then base64. Id 260 becomes the bytes 4, 1, 0, 0. The shifts fix the byte order whatever
// the machine's own order is.
std::string Zlib64(const std::vector<uint32_t>& ids)
{
    std::vector<uint8_t> raw(ids.size() * 4);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        for (int b = 0; b < 4; ++b)
        {
            raw[i * 4 + size_t(b)] = uint8_t(ids[i] >> (8 * b));
        }
    }
    // compressBound gives the worst-case size, so a single call has enough room. compress then
    // overwrites size with the length it really used, and the resize drops the tail, which would
    // otherwise be encoded as well.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return Base64(out);
}

// The ids must hold kWidth * kHeight cells, row by row: the width and height written here come
// from the constants, not from the vector.
Json TileLayer(const char* name, const std::vector<uint32_t>& ids)
{
    return {{"type", "tilelayer"},  {"name", name},          {"width", kWidth},    {"height", kHeight},
            {"encoding", "base64"}, {"compression", "zlib"}, {"data", Zlib64(ids)}};
}

struct Level
{
    std::filesystem::path root;

    Level()
    {
        // The process id keeps two runs at the same time from writing to, or deleting, each
        // other's folder.
        root = std::filesystem::temp_directory_path() / ("eb_bench_tiled_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "maps");
        std::filesystem::create_directories(root / "prefabs");
        // InstallEngine reads settings/project.json and settings/ads.json below its assets root,
        // so the project's real settings are copied in. The root has to exist by now, which the
        // two calls above see to.
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings", root / "settings",
                              std::filesystem::copy_options::recursive);
        std::ofstream(root / "prefabs" / "Coin.json") << R"({"name": "Coin"})";

        // Id 0 is an empty cell, so only the cells written below are filled.
        std::vector<uint32_t> ground(size_t(kWidth * kHeight), 0);
        std::vector<uint32_t> deco(ground.size(), 0);
        for (int x = 0; x < kWidth; ++x)
        {
            // Remainders 34 to 36 make a pit three columns wide in every 37. In 400 columns that
            // is 10 pits, leaving 370 columns of 4 cells, or 1480 ground cells.
            const bool pit = x % 37 > 33;
            for (int y = kHeight - 4; y < kHeight && !pit; ++y)
            {
                ground[size_t(y * kWidth + x)] = 1 + uint32_t(x % 3);
            }
            // Ledges are six columns long, starting every 23 columns, in row 30. They add 108
            // cells, which brings the ground layer to 1588.
            if (x % 23 < 6)
            {
                ground[size_t((kHeight - 10) * kWidth + x)] = 4;
            }
            // Every fifth column gets a decoration in row 35, directly above the ground's top row,
            // over pits too.
            deco[size_t((kHeight - 5) * kWidth + x)] = x % 5 == 0 ? 5 : 0;
        }
        Json objects = Json::array();
        for (int i = 0; i < kObjects; ++i)
        {
            // One object per 16-pixel cell, at its middle: x runs from 8 to 4792, inside the map's
            // 6400 pixels. The type matches the name of the prefab written above.
            objects.push_back({{"id", i + 1},
                               {"name", "Coin" + std::to_string(i)},
                               {"type", "Coin"},
                               {"x", 8 + i * 16},
                               {"y", 400}});
        }
        // In these nested braces a list of pairs that start with a string becomes an object and
        // any other list an array, so the extra pair of braces around the tileset makes an array
        // of one. With firstgid 1 and 64 tiles, the ids 1 to 5 used above all belong to it.
        const Json map = {{"type", "map"},
                          {"orientation", "orthogonal"},
                          {"infinite", false},
                          {"width", kWidth},
                          {"height", kHeight},
                          {"tilewidth", 16},
                          {"tileheight", 16},
                          {"tilesets",
                           {{{"firstgid", 1},
                             {"name", "terrain"},
                             {"image", "terrain.png"},
                             {"tilewidth", 16},
                             {"tileheight", 16},
                             {"columns", 8},
                             {"tilecount", 64}}}},
                          {"layers",
                           {TileLayer("Deco", deco),
                            TileLayer("Ground", ground),
                            {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}}}}};
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a benchmark opens it.
        std::ofstream(root / "maps" / "long.tmj") << map.dump();
        std::ofstream(root / "scene.json")
            << R"({"objects": [{"map": "maps/long.tmj", "name": "Map", "position": [0, 0]}]})";
    }
    ~Level()
    {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Built on the first call and shared by both benchmarks; the folder is removed when the process
// exits normally.
const Level& TheLevel()
{
    static const Level level;
    return level;
}

// Reading alone: JSON, base64, inflate, id checks.
void BM_ReadMap(benchmark::State& state)
{
    const std::filesystem::path file = TheLevel().root / "maps" / "long.tmj";
    for (auto _ : state)
    {
        TiledMap map = TiledMap::Load(file);
        benchmark::DoNotOptimize(map.layers.data());
    }
}
BENCHMARK(BM_ReadMap)->Unit(benchmark::kMillisecond);

// What a level load pays once the map is cached: renderers, merged colliders, 300 prefab instances.
void BM_BuildMapIntoScene(benchmark::State& state)
{
    AppConfig config;
    config.echoLog = false;
    App app(config);
    // Without a preferences file the engine keeps preferences in memory, so a run leaves no save
    // file behind.
    ComponentRegistry& registry = InstallEngine(app, {TheLevel().root, std::nullopt});
    if (app.Get<PhysicsSystem>() == nullptr)
    {
        InstallPhysics(app);
    }
    if (app.Get<RenderSystem>() == nullptr)
    {
        InstallRender(app);
    }
    if (registry.ObjectKinds().count("map") == 0)
    {
        InstallTiledMaps(app);
    }
    const std::filesystem::path scene = TheLevel().root / "scene.json";
    size_t boxes = 0;
    size_t placed = 0;
    for (auto _ : state)
    {
        SceneLoader::Build(app, scene);
        // Counting and teardown happen with the clock stopped, so only Build is measured.
        state.PauseTiming();
        GameObject* map = app.GetActiveScene().FindByPath("Map");
        GameObject* ground = app.GetActiveScene().FindByPath("Map/Ground");
        GameObject* objects = app.GetActiveScene().FindByPath("Map/Objects");
        boxes = ground != nullptr ? ground->GetComponent<TileBoxesCollider2D>()->GetBoxes().size() : 0;
        placed = objects != nullptr ? objects->GetTransform().GetChildren().size() : 0;
        // The flush carries out the destruction now, so the next iteration does not begin with
        // this map still waiting to be removed.
        Object::Destroy(map);
        app.FlushDestroys();
        state.ResumeTiming();
    }
    // Ground holds about 1600 filled cells; the merge leaves a few boxes per pit and ledge.
    state.counters["groundBoxes"] = double(boxes);
    // Both counters hold the last iteration's values; 0 means that the object was not found under
    // its path.
    state.counters["objects"] = double(placed);
}
BENCHMARK(BM_BuildMapIntoScene)->Unit(benchmark::kMillisecond);

} // namespace
