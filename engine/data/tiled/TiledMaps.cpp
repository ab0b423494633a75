/*
 * Connects Tiled maps to the engine, both for scene loading and for checking a map on its own.
 * After the install, a scene entry with "map" loads the map as an asset and gives it to
 * TiledMapBuilder, which does the building. The check runs that same builder with error collection
 * on, then removes the objects it made from the active scene.
 */
#include "engine/data/tiled/TiledMaps.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/tiled/TiledMap.h"
#include "engine/data/tiled/TiledMapBuilder.h"

#include <fstream>

namespace engine
{

void InstallTiledMaps(App& app)
{
    Assets* assets = app.Get<Assets>();
    ComponentRegistry* registry = app.Get<ComponentRegistry>();
    if (assets == nullptr || registry == nullptr)
    {
        throw std::logic_error("InstallTiledMaps needs the engine's assets and component registry");
    }
    assets->RegisterLoader<TiledMap>(
        [](Assets& a, const std::string& name)
        { return std::make_shared<const TiledMap>(TiledMap::Load(a.Root() / name)); });
    registry->RegisterObjectKind(
        "map",
        [](const Json& desc, GameObject* parent, LoadContext& ctx)
        {
            if (!desc["map"].is_string())
            {
                ctx.Fail("map", "expects the map's file name, relative to the assets folder");
            }
            // The builder keeps a reference to the map, so this local pointer has to hold it until
            // Build returns.
            std::shared_ptr<const TiledMap> map = ctx.assets.Load<TiledMap>(desc["map"].get<std::string>());
            TiledMapBuilder(*map, ctx).Build(desc, parent);
        });
}

bool IsTiledMapFile(const std::filesystem::path& file)
{
    if (file.extension() == ".tmj")
    {
        return true;
    }
    if (file.extension() != ".json")
    {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // Parsing with exceptions off turns a broken or unreadable file into a value that is no
    // object, so the answer is false rather than an error.
    const Json doc = Json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("type") && doc["type"] == "map";
}

// A map that cannot be read gives a result with that one error and an empty summary.
SceneLoader::CheckResult CheckTiledMap(App& app, const std::filesystem::path& file)
{
    TiledMap map;
    try
    {
        map = TiledMap::Load(file);
    }
    catch (const DataError& e)
    {
        SceneLoader::CheckResult result;
        result.errors.push_back(e);
        return result;
    }
    return CheckTiledMap(app, map);
}

// Without assets or registry the build is skipped, and the result holds just the counts.
SceneLoader::CheckResult CheckTiledMap(App& app, const TiledMap& map)
{
    SceneLoader::CheckResult result;
    const std::string file = map.file;
    Assets* assets = app.Get<Assets>();
    ComponentRegistry* registry = app.Get<ComponentRegistry>();
    if (assets != nullptr && registry != nullptr)
    {
        LoadContext ctx(file, *assets, *registry);
        ctx.collectErrors = true;
        ctx.errors = &result.errors;
        // Objects listed past this count are taken as built by the check, which relies on new
        // objects being listed after existing ones.
        const size_t before = app.GetActiveScene().ObjectCount();
        app.BeginLoad();
        ctx.Guard(
            [&]
            {
                TiledMapBuilder(map, ctx).Build(Json::object(), nullptr);
                // The order matters: Build queues the map's fix-up, this call runs it, and
                // required references can be judged only once it has filled them in.
                ctx.RunFixups();
                ctx.CheckRequiredReferences();
            });
        app.CancelLoad();
        std::vector<GameObject*> objects = app.GetActiveScene().GetAllObjects();
        for (size_t i = before; i < objects.size(); ++i)
        {
            if (objects[i]->GetParent() == nullptr)
            {
                Object::Destroy(objects[i]);
            }
        }
        app.FlushDestroys();
    }
    result.summary = file + ": map, " + std::to_string(map.LayerCount()) + " layers, " +
                     std::to_string(map.TileCount()) + " tiles, " + std::to_string(map.ObjectCount()) +
                     " objects";
    return result;
}

} // namespace engine
