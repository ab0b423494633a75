/*
 * Builds game objects from their JSON descriptions, recursively through children and nested
 * prefabs. Build wraps BuildChecked, which hands a description to a registered object kind, to the
 * prefab path or to plain construction. Created objects are recorded in the context, and
 * references are queued there as fix-ups, so the caller still has to run them for its own context;
 * a prefab runs its own before it returns. Parts that may fail independently go through Guard, so
 * check mode can report several errors from one description.
 */
#include "engine/data/ObjectBuilder.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Prefab.h"
#include "engine/data/ProjectSettings.h"

namespace engine
{

namespace
{

// Returns a reference into `c`, so it is valid only as long as that JSON value is.
const std::string& TypeOf(const Json& c, LoadContext& ctx)
{
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    {
        ctx.Fail("components", "every component needs a \"type\" name, got " + Excerpt(c));
    }
    return c["type"].get_ref<const std::string&>();
}

// Applies the members that plain objects and prefab instances share. Only members present are
// touched, so an instance keeps the prefab's value for the rest. The keys are checked first, so a
// misspelt member fails before the object is changed.
void ApplyCommon(const Json& desc, GameObject& go, LoadContext& ctx, bool isPrefabInstance)
{
    static const char* const kCommon[] = {"name",     "tag",      "layer", "active",
                                          "position", "rotation", "scale", "children"};
    for (const auto& [key, value] : desc.items())
    {
        // "components" is allowed only on a plain object, "prefab" and "overrides" only on an
        // instance.
        bool known = isPrefabInstance ? (key == "prefab" || key == "overrides") : key == "components";
        for (const char* k : kCommon)
        {
            known = known || key == k;
        }
        if (!known)
        {
            if (isPrefabInstance && key == "components")
            {
                ctx.Fail("components", "a prefab instance changes components through \"overrides\"");
            }
            ctx.Fail(key, "unknown object member \"" + key + "\"");
        }
        (void)value;
    }
    // May be null: a tag is then accepted unchecked, while a layer given by name fails because
    // nothing can translate it.
    const ProjectSettings* settings = App::Instance().Get<ProjectSettings>();
    if (desc.contains("tag"))
    {
        if (!desc["tag"].is_string())
        {
            ctx.Fail("tag", "expects text");
        }
        std::string tag = desc["tag"].get<std::string>();
        if (settings != nullptr && !settings->HasTag(tag))
        {
            ctx.Fail("tag", "unknown tag \"" + tag + "\"");
        }
        go.SetTag(tag);
    }
    if (desc.contains("layer"))
    {
        const Json& l = desc["layer"];
        // Stays -1 for a value of another type, an unknown name or a number outside 0 to 31, so
        // one check below covers them.
        int layer = -1;
        if (l.is_number_integer())
        {
            layer = int(IntegerIn(l, 0, 31).value_or(-1));
        }
        else if (l.is_string() && settings != nullptr)
        {
            layer = settings->LayerNumber(l.get<std::string>()).value_or(-1);
        }
        if (layer < 0 || layer > 31)
        {
            ctx.Fail("layer", "unknown layer " + Excerpt(l));
        }
        go.SetLayer(layer);
    }
    Transform& t = go.GetTransform();
    if (desc.contains("position"))
    {
        // A list of two numbers sets z to 0: [2, 3] gives (2, 3, 0).
        Vector3 p = t.GetLocalPosition();
        FieldCodec<Vector3>::Read(desc["position"], p, ctx, "position");
        t.SetLocalPosition(p);
    }
    if (desc.contains("rotation"))
    {
        Vector3 e;
        FieldCodec<Vector3>::Read(desc["rotation"], e, ctx, "rotation");
        t.SetLocalRotation(Quaternion::Euler(e));
    }
    if (desc.contains("scale"))
    {
        Vector3 s = t.GetLocalScale();
        // Read without the Vector3 codec, which fills a missing z with 0; a two-number scale needs
        // 1 there, so [2, 2] gives (2, 2, 1).
        float n[3] = {s.x, s.y, 1.0f};
        detail::ReadNumbers(desc["scale"], n, 2, 3, ctx, "scale");
        t.SetLocalScale({n[0], n[1], n[2]});
    }
    if (desc.contains("active"))
    {
        bool active = true;
        FieldCodec<bool>::Read(desc["active"], active, ctx, "active");
        go.SetActive(active);
    }
}

// Puts the object path for messages back however the build of an object ends.
struct PathScope
{
    LoadContext& ctx;
    std::string saved;
    explicit PathScope(LoadContext& c) : ctx(c), saved(c.objectPath) {}
    ~PathScope() { ctx.objectPath = saved; }
};

// The fallback is the prefab's name for an instance and "GameObject" for a plain object.
std::string ReadName(const Json& desc, LoadContext& ctx, const std::string& fallback)
{
    std::string name = fallback;
    if (desc.contains("name"))
    {
        FieldCodec<std::string>::Read(desc["name"], name, ctx, "name");
    }
    return name;
}

// Builds the prefab in a context of its own, then applies the instance's name, common members,
// overrides and extra children in the outer context. The order matters: the prefab's references
// are settled before the overrides are read, so an override of a reference is not overwritten by
// the prefab's own value.
GameObject* BuildPrefabInstance(const Json& desc, GameObject* parent, LoadContext& ctx)
{
    PathScope scope(ctx);
    std::string name;
    FieldCodec<std::string>::Read(desc["prefab"], name, ctx, "prefab");
    // Until the instance exists, messages name it by where it will be.
    std::string instanceName = ReadName(desc, ctx, name);
    ctx.objectPath = parent ? parent->GetPath() + "/" + instanceName : instanceName;
    // Only the enclosing prefabs are compared, so the same prefab may appear twice side by side.
    // With A > B being built, an A inside B fails with the chain "A > B > A".
    for (const std::string& outer : ctx.prefabChain)
    {
        if (outer == name)
        {
            std::string chain;
            for (const std::string& p : ctx.prefabChain)
            {
                chain += p + " > ";
            }
            ctx.Fail("prefab", "prefab \"" + name + "\" contains itself: " + chain + name);
        }
    }
    PrefabRef prefab;
    try
    {
        prefab = ctx.assets.Load<Prefab>(name);
    }
    catch (const DataError& e)
    {
        // Fails again through the outer context, so the message names the instance as well as the
        // original cause.
        ctx.Fail("prefab", std::string("cannot load prefab \"") + name + "\": " + e.what());
    }
    // The prefab's own references resolve inside the instance, and its messages name its file.
    LoadContext inner(prefab->file, ctx.assets, ctx.registry);
    // Both contexts share one error list, so errors inside the prefab reach the same report.
    inner.collectErrors = ctx.collectErrors;
    inner.errors = ctx.errors;
    inner.prefabChain = ctx.prefabChain;
    inner.prefabChain.push_back(name);
    // Declared after `inner`, so it is destroyed first, while inner.created still exists. Without
    // it a failed load would not know about the objects the prefab had already made.
    struct HandOver // what the prefab built belongs to the outer load, even when it failed half-way
    {
        LoadContext& from;
        LoadContext& to;
        ~HandOver() { to.created.insert(to.created.end(), from.created.begin(), from.created.end()); }
    } handOver{inner, ctx};
    GameObject* go = ObjectBuilder::Build(prefab->root, parent, inner);
    // Null means the prefab's root was handled by a registered object kind, which leaves no object
    // to name or override.
    if (go == nullptr)
    {
        ctx.Fail("prefab", "prefab \"" + name + "\" does not describe one object");
    }
    // The root is known only once the prefab is built. The fix-ups run here because relative paths
    // start from it and because they point to `inner`, which ends with this function.
    inner.root = go;
    inner.RunFixups();
    // Replaces the name given in the prefab file, then renews the path used in messages to match.
    go->SetName(instanceName);
    ctx.objectPath = go->GetPath();
    ApplyCommon(desc, *go, ctx, true);
    if (desc.contains("overrides"))
    {
        const Json& overrides = desc["overrides"];
        if (!overrides.is_object())
        {
            ctx.Fail("overrides", "expects an object of \"[child/path:]Component\": {fields}");
        }
        for (const auto& [key, fields] : overrides.items())
        {
            // One Guard for each override, so a bad one does not hide errors in the others. The
            // key and fields are captured through initialisers because C++17 lambdas cannot
            // capture structured bindings directly.
            ctx.Guard(
                [&, key = key, &fields = fields]
                {
                    // Splits at the last colon: "Arm/Hand:Light" means Light on the child
                    // Arm/Hand, and "Light" alone means the instance's root.
                    size_t colon = key.rfind(':');
                    std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
                    std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
                    GameObject* target = go;
                    if (!childPath.empty())
                    {
                        Transform* t = go->GetTransform().Find(childPath);
                        if (t == nullptr)
                        {
                            ctx.Fail("overrides",
                                     "prefab \"" + name + "\" has no child \"" + childPath + "\"");
                        }
                        target = &t->GetGameObject();
                    }
                    const ComponentSchema* schema = ctx.registry.Find(type);
                    Component* component = nullptr;
                    // Takes the first component with this schema, so a second one of the same type
                    // on that object cannot be reached. An unknown type has no schema and ends in
                    // the same error as an absent component.
                    for (const auto& c : target->GetAllComponents())
                    {
                        if (schema != nullptr && ctx.registry.SchemaOf(*c) == schema)
                        {
                            component = c.get();
                            break;
                        }
                    }
                    if (component == nullptr)
                    {
                        ctx.Fail("overrides", "prefab \"" + name + "\" has no component \"" + type +
                                                  "\" on \"" + (childPath.empty() ? "." : childPath) + "\"");
                    }
                    // Reads with the outer context, so a reference in an override resolves from
                    // where the instance is placed, not from inside the prefab.
                    ObjectBuilder::ReadFields(*component, type, fields, ctx);
                });
        }
    }
    if (desc.contains("children"))
    {
        if (!desc["children"].is_array())
        {
            ctx.Fail("children", "expects a list");
        }
        // These are added to the children the prefab already has, and belong to the outer context.
        for (const Json& child : desc["children"])
        {
            ctx.Guard([&] { ObjectBuilder::Build(child, go, ctx); });
        }
    }
    return go;
}

} // namespace

// Sets fields on an existing component, for new components and prefab overrides alike; fields not
// named keep their value. The JSON type keeps its keys sorted, so fields are applied in key order,
// not in file order.
void ObjectBuilder::ReadFields(Component& component, const std::string& typeName, const Json& fields,
                               LoadContext& ctx)
{
    const ComponentSchema* schema = ctx.registry.Find(typeName);
    if (schema == nullptr)
    {
        ctx.Fail(typeName, "unknown component \"" + typeName + "\"");
    }
    if (!fields.is_object())
    {
        ctx.Fail(typeName, "expects an object of fields");
    }
    for (const auto& [key, value] : fields.items())
    {
        // Names the component in a "components" entry and was used by the caller, so it is not a
        // field.
        if (key == "type")
        {
            continue;
        }
        // Handled before the schema lookup, so a schema field called "enabled" would not be
        // reached from data.
        if (key == "enabled")
        {
            bool enabled = true;
            FieldCodec<bool>::Read(value, enabled, ctx, typeName + ".enabled");
            component.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = schema->FindField(key);
        if (field == nullptr)
        {
            // Stands outside the Guard below: an unknown field ends the reading of this component,
            // while a bad value costs only its own field.
            ctx.Fail(typeName + "." + key, "unknown field \"" + key + "\" of component \"" + typeName + "\"");
        }
        ctx.Guard([&, &value = value] { field->read(component, value, ctx); });
    }
}

GameObject* ObjectBuilder::Build(const Json& desc, GameObject* parent, LoadContext& ctx)
{
    // A DataError passes through untouched. PathScope has already restored objectPath when a JSON
    // exception arrives here, so the message names the enclosing object. Fail does not return,
    // which is why no value follows the handler.
    try
    {
        return BuildChecked(desc, parent, ctx);
    }
    catch (const Json::exception& e)
    {
        // A value of an unexpected JSON type that no field reader caught: still a data error.
        ctx.Fail("data", e.what());
    }
}

// Returns the new object, or null when a registered kind took the description. For a plain object
// the common members come first, then components, then children.
GameObject* ObjectBuilder::BuildChecked(const Json& desc, GameObject* parent, LoadContext& ctx)
{
    if (!desc.is_object())
    {
        ctx.Fail("objects", "expects an object description, got " + Excerpt(desc));
    }
    // Kinds are tried before "prefab", and the first key found takes over the whole description.
    for (const auto& [key, handler] : ctx.registry.ObjectKinds())
    {
        if (desc.contains(key))
        {
            handler(desc, parent, ctx);
            return nullptr;
        }
    }
    if (desc.contains("prefab"))
    {
        return BuildPrefabInstance(desc, parent, ctx);
    }
    PathScope scope(ctx);
    std::string name = ReadName(desc, ctx, "GameObject");
    GameObject& go = GameObject::Create(name, parent);
    // Recorded straight after creation, before a step that can throw, so a failed load can still
    // take the object back.
    ctx.created.push_back(go.GetHandle());
    ctx.objectPath = go.GetPath();
    ApplyCommon(desc, go, ctx, false);
    if (desc.contains("components"))
    {
        const Json& components = desc["components"];
        if (!components.is_array())
        {
            ctx.Fail("components", "expects a list");
        }
        for (const Json& c : components)
        {
            // A bad entry is skipped in check mode and the components after it are still built.
            ctx.Guard(
                [&]
                {
                    const std::string& type = TypeOf(c, ctx);
                    const ComponentSchema* schema = ctx.registry.Find(type);
                    if (schema == nullptr)
                    {
                        ctx.Fail(type, "unknown component \"" + type + "\"");
                    }
                    // The component is attached before its fields are read, so in check mode it
                    // stays on the object even when a field fails.
                    Component& component = go.AddComponentRaw(schema->create(), schema->name, schema->hooks);
                    ReadFields(component, type, c, ctx);
                });
        }
    }
    if (desc.contains("children"))
    {
        if (!desc["children"].is_array())
        {
            ctx.Fail("children", "expects a list");
        }
        for (const Json& child : desc["children"])
        {
            // The child restores objectPath when it ends, so the next one starts from this
            // object's path again.
            ctx.Guard([&] { Build(child, &go, ctx); });
        }
    }
    return &go;
}

} // namespace engine
