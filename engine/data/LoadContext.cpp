/*
 * Carries the shared steps of a load: reporting errors, resolving paths, running queued references
 * and checking the required ones. Builders and field readers report through Fail, and Guard
 * decides whether such an error ends the load or is recorded. RunFixups has to come before
 * CheckRequiredReferences, because a reference still queued looks empty.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RequiredReferences.h"

namespace engine
{

// Always throws; recording happens in Guard. With objectPath "Level/Door" and name "tag" the
// location reads: object "Level/Door": tag.
void LoadContext::Fail(const std::string& name, const std::string& message) const
{
    throw DataError(file, objectPath.empty() ? name : "object \"" + objectPath + "\": " + name, message);
}

void LoadContext::Guard(const std::function<void()>& f) const
{
    if (!collectErrors || errors == nullptr)
    {
        f();
        return;
    }
    try
    {
        // An error abandons the rest of `f`, so the size of `f` sets how much is skipped in check
        // mode. Exceptions other than DataError pass through.
        f();
    }
    catch (const DataError& e)
    {
        errors->push_back(e);
    }
}

GameObject& LoadContext::ResolvePath(const std::string& path, const std::string& fieldName) const
{
    GameObject* found = nullptr;
    // A path that misses under `root` does not fall back to the scene.
    if (root != nullptr && (path.empty() || path[0] != '/'))
    {
        if (path.empty() || path == ".")
        {
            found = root;
        }
        else if (Transform* t = root->GetTransform().Find(path))
        {
            found = &t->GetGameObject();
        }
    }
    else
    {
        std::string scenePath = !path.empty() && path[0] == '/' ? path.substr(1) : path;
        App& app = App::Instance();
        // The active scene wins when both scenes have the path.
        found = app.GetActiveScene().FindByPath(scenePath);
        if (found == nullptr)
        {
            found = app.GetPersistentScene().FindByPath(scenePath);
        }
    }
    if (found == nullptr)
    {
        Fail(fieldName, "no object at path \"" + path + "\"");
    }
    return *found;
}

void LoadContext::RunFixups()
{
    // A fix-up may queue more (a reference inside a referenced prefab); run until none are left.
    while (!fixups.empty())
    {
        // Runs a moved-out batch, because a fix-up that pushes to `fixups` could reallocate the
        // vector being walked.
        auto batch = std::move(fixups);
        fixups.clear();
        for (auto& f : batch)
        {
            Guard(f);
        }
    }
}

void LoadContext::CheckRequiredReferences()
{
    const std::string saved = objectPath;
    for (Handle h : created)
    {
        // A handle that no longer resolves to a GameObject is skipped.
        auto* go = dynamic_cast<GameObject*>(Object::Resolve(h));
        if (go == nullptr)
        {
            continue;
        }
        for (const auto& component : go->GetAllComponents())
        {
            for (const std::string& field : EmptyRequiredReferences(*component, registry))
            {
                objectPath = go->GetPath();
                Guard([&] { Fail(component->GetTypeName() + "." + field, "a required reference is empty"); });
            }
        }
    }
    objectPath = saved;
}

} // namespace engine
