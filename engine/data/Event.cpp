/*
 * Calls the methods that scene data wires to an event, and reads that wiring from JSON. Reading
 * checks the shape of an entry and queues a fix-up; the fix-up later resolves the target, checks
 * that the method exists and hands the pair to `add`. At run time the method is looked up by name
 * in the registry held by App, and a method not found there is logged, not thrown.
 */
#include "engine/data/Event.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine
{

namespace detail
{

void InvokeBinding(GameObject& target, const std::string& method)
{
    const ComponentRegistry* registry = App::Instance().Get<ComponentRegistry>();
    if (registry == nullptr || !registry->Invoke(target, method))
    {
        Log::Warning("event target \"" + target.GetPath() + "\" has no method " + method);
    }
}

void InvokeBinding(GameObject& target, const std::string& method, bool value)
{
    const ComponentRegistry* registry = App::Instance().Get<ComponentRegistry>();
    if (registry == nullptr)
    {
        return;
    }
    // The bool form is tried first and the form without arguments second, so an event carrying a
    // bool can also drive a plain method.
    if (!registry->InvokeBool(target, method, value) && !registry->Invoke(target, method))
    {
        Log::Warning("event target \"" + target.GetPath() + "\" has no method " + method);
    }
}

void ReadEventBindings(const Json& v, LoadContext& ctx, const std::string& field,
                       std::function<void(Ref<GameObject>, std::string)> add)
{
    if (v.is_null())
    {
        return;
    }
    if (!v.is_array())
    {
        ctx.Fail(field, "expects a list of {\"target\", \"method\"}, got " + Excerpt(v));
    }
    for (const auto& entry : v)
    {
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("method") || !entry["method"].is_string())
        {
            ctx.Fail(field, "expects {\"target\": path, \"method\": name}, got " + Excerpt(entry));
        }
        std::string path = entry["target"].get<std::string>();
        std::string method = entry["method"].get<std::string>();
        LoadContext* c = &ctx;
        std::string where = ctx.objectPath;
        // The target may not be built yet, so it is resolved later. The context and the event that
        // `add` writes to must stay alive, at the same address, until then.
        ctx.fixups.push_back(
            [c, where, path, method, field, add]
            {
                c->objectPath = where;
                GameObject& target = c->ResolvePath(path, field);
                if (!c->registry.HasMethod(target, method))
                {
                    c->Fail(field, "no component of \"" + path + "\" has a method " + method);
                }
                add(Ref<GameObject>(&target), method);
            });
    }
}

} // namespace detail

} // namespace engine
