/*
 * Loads scene files into the active scene, connects that loading to the app, and test-builds data
 * files to gather their errors. Build and Check share BuildObjects for scenes, which creates the
 * listed objects and then runs the fixups. Both open a load with BeginLoad, but Build completes it
 * with EndLoad on success, while Check finishes with CancelLoad and removes what it built.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Prefab.h"
#include "engine/data/ProjectSettings.h"

#include <functional>

namespace engine
{

namespace
{

struct Services
{
    Assets& assets;
    ComponentRegistry& registry;
};

// Services holds references, so this null check is what lets the rest of the loading code use both
// without testing them again.
Services Need(App& app, const std::string& file)
{
    Assets* assets = app.Get<Assets>();
    ComponentRegistry* registry = app.Get<ComponentRegistry>();
    if (assets == nullptr || registry == nullptr)
    {
        throw DataError(file, "", "loading needs the asset database and the component registry");
    }
    return {*assets, *registry};
}

void BuildObjects(const Json& doc, LoadContext& ctx)
{
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    {
        ctx.Fail("objects", "a scene file is an object with an \"objects\" list");
    }
    // A misspelled top-level member is reported here instead of being silently ignored.
    for (const auto& [key, value] : doc.items())
    {
        if (key != "objects" && key != "name")
        {
            ctx.Fail(key, "unknown scene member \"" + key + "\"");
        }
        (void)value;
    }
    for (const Json& desc : doc["objects"])
    {
        // Each top-level object is guarded on its own, so when errors are being collected a bad
        // one need not keep the later ones from being checked.
        ctx.Guard([&] { ObjectBuilder::Build(desc, nullptr, ctx); });
    }
    // Runs once, after the whole list is built, so that a reference can point to an object that
    // comes later in the file.
    ctx.RunFixups();
}

} // namespace

void SceneLoader::Build(App& app, const std::filesystem::path& file)
{
    // The services and the document are fetched before BeginLoad, so a missing service or an
    // unreadable file throws while there is no open load to cancel.
    Services s = Need(app, file.string());
    Json doc = ReadJsonFile(file);
    LoadContext ctx(file.string(), s.assets, s.registry);
    app.BeginLoad();
    try
    {
        BuildObjects(doc, ctx);
    }
    catch (...)
    {
        app.CancelLoad();
        throw;
    }
    app.EndLoad();
}

void SceneLoader::Install(App& app)
{
    const ProjectSettings* settings = app.Get<ProjectSettings>();
    Assets* assets = app.Get<Assets>();
    if (settings == nullptr || assets == nullptr)
    {
        throw std::logic_error("SceneLoader::Install needs ProjectSettings and Assets");
    }
    std::vector<std::filesystem::path> files;
    for (const std::string& scene : settings->scenes)
    {
        files.push_back(assets->Root() / scene);
    }
    // The builder captures its own copy of the paths, so later changes to the settings do not
    // reach it. An index outside the list makes at() throw std::out_of_range.
    app.SetSceneBuilder([files](App& a, int index, Scene&) { Build(a, files.at(size_t(index))); },
                        int(files.size()));
    app.SetSceneFileBuilder([](App& a, const std::filesystem::path& file, Scene&) { Build(a, file); });
}

SceneLoader::CheckResult SceneLoader::Check(App& app, const std::filesystem::path& file)
{
    CheckResult result;
    Services s = Need(app, file.string());
    Json doc;
    try
    {
        doc = ReadJsonFile(file);
    }
    catch (const DataError& e)
    {
        // A file that cannot be read is returned as a single error with an empty summary; no load
        // has been opened yet, so there is nothing to undo.
        result.errors.push_back(e);
        return result;
    }
    LoadContext ctx(file.string(), s.assets, s.registry);
    ctx.collectErrors = true;
    ctx.errors = &result.errors;
    // Marks where the new objects begin. With 10 objects before and 13 after, indices 10 to 12 are
    // the built ones, which relies on GetAllObjects listing new objects after the existing ones
    // and counting the same objects as ObjectCount.
    size_t before = app.GetActiveScene().ObjectCount();
    app.BeginLoad();
    std::string kind = "scene";
    try
    {
        // Any document without an "objects" member is checked as a prefab, even if it was meant to
        // be a scene.
        if (doc.is_object() && doc.contains("objects"))
        {
            BuildObjects(doc, ctx);
            ctx.CheckRequiredReferences();
        }
        else
        {
            kind = "prefab";
            GameObject* root = ObjectBuilder::Build(doc, nullptr, ctx);
            ctx.root = root;
            // A prefab may leave a required reference to the instance that places it.
            ctx.RunFixups();
        }
    }
    catch (const DataError& e)
    {
        result.errors.push_back(e);
    }
    catch (const std::exception& e)
    {
        result.errors.push_back(DataError(file.string(), "", e.what()));
    }
    // Reached after a caught error as well as after success. The load is cancelled, not ended, so
    // that the checked components are not started.
    app.CancelLoad();
    std::vector<GameObject*> objects = app.GetActiveScene().GetAllObjects();
    size_t built = objects.size() - before;
    for (size_t i = before; i < objects.size(); ++i)
    {
        // Only parentless objects are destroyed directly; their descendants are expected to go
        // with them. FlushDestroys then carries out the removal before Check returns.
        if (objects[i]->GetParent() == nullptr)
        {
            Object::Destroy(objects[i]);
        }
    }
    app.FlushDestroys();
    result.summary = file.string() + ": " + kind + ", " + std::to_string(built) + " objects";
    return result;
}

void RegisterPrefabAssets(Assets& assets)
{
    assets.RegisterLoader<Prefab>(
        [](Assets& a, const std::string& name)
        {
            std::filesystem::path file = a.Root() / "prefabs" / (name + ".json");
            // Filled through a mutable pointer, then returned as a pointer to const, so that
            // holders of a PrefabRef share one template they cannot change. The stored path is
            // what Instantiate names in its errors.
            auto prefab = std::make_shared<Prefab>();
            prefab->name = name;
            prefab->file = file.string();
            prefab->root = ReadJsonFile(file);
            return std::shared_ptr<const Prefab>(prefab);
        });
}

} // namespace engine
