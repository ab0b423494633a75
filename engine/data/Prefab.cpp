/*
 * Turns a prefab's stored description into a live object tree by handing it to ObjectBuilder
 * between the app's BeginLoad and EndLoad. Fixups run once the tree exists, and the requested pose
 * is applied last, just before the load ends. If building fails, the objects created so far are
 * destroyed before the load is closed and the error is passed on.
 */
#include "engine/data/Prefab.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ObjectBuilder.h"

namespace engine
{

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent)
{
    App& app = App::Instance();
    Assets* assets = app.Get<Assets>();
    ComponentRegistry* registry = app.Get<ComponentRegistry>();
    if (assets == nullptr || registry == nullptr)
    {
        throw DataError(prefab.file, "", "Instantiate needs the asset database and the component registry");
    }
    LoadContext ctx(prefab.file, *assets, *registry);
    app.BeginLoad();
    GameObject* go = nullptr;
    try
    {
        go = ObjectBuilder::Build(prefab.root, parent, ctx);
        if (go == nullptr)
        {
            throw DataError(prefab.file, "", "a prefab must describe one object");
        }
        ctx.root = go;
        ctx.RunFixups();
    }
    catch (...)
    {
        // Nothing of a failed copy may stay in the scene or wake up.
        for (Handle h : ctx.created)
        {
            // The context keeps handles, not pointers; an entry that resolves to null or to
            // something other than a GameObject is skipped by the cast.
            if (auto* object = dynamic_cast<GameObject*>(Object::Resolve(h)))
            {
                app.DestroyNow(*object);
            }
        }
        app.EndLoad();
        throw;
    }
    // Set after the build so that the arguments replace the root's own position and rotation from
    // the prefab, and before EndLoad so that components wake at the final pose.
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(rotation);
    app.EndLoad();
    return *go;
}

GameObject* Instantiate(const PrefabRef& prefab, Vector3 position, Quaternion rotation, GameObject* parent)
{
    if (!prefab)
    {
        Log::Error("Instantiate called without a prefab");
        return nullptr;
    }
    return &Instantiate(*prefab, position, rotation, parent);
}

} // namespace engine
