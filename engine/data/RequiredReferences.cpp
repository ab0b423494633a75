/*
 * Finds required references that are unset and switches off the component that needs them.
 * RequiredReferencesSet runs the emptiness tests from the component's schema and passes the names
 * of the failing fields to RequireReference, which logs and disables. The warning depends on the
 * component still being enabled, so repeated calls stay quiet until something enables it again.
 */
#include "engine/data/RequiredReferences.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

#include <algorithm>

namespace engine
{

std::vector<std::string> EmptyRequiredReferences(const Component& component,
                                                 const ComponentRegistry& registry)
{
    std::vector<std::string> empty;
    // A component type without a schema gives an empty list, the same answer as one whose
    // references are all set.
    if (const ComponentSchema* schema = registry.SchemaOf(component))
    {
        for (const FieldInfo& field : schema->fields)
        {
            // A field that carries no isEmpty test is not a required reference and is never
            // reported.
            if (field.isEmpty && field.isEmpty(component))
            {
                empty.push_back(field.name);
            }
        }
    }
    return empty;
}

namespace
{
// Components added from code carry no type name; the registry still knows what they are called.
std::string NameOf(const Component& component)
{
    if (!component.GetTypeName().empty())
    {
        return component.GetTypeName();
    }
    App* app = App::TryInstance();
    const ComponentRegistry* registry = app != nullptr ? app->Get<ComponentRegistry>() : nullptr;
    const ComponentSchema* schema = registry != nullptr ? registry->SchemaOf(component) : nullptr;
    // The fixed word keeps the warning readable when neither the component nor the registry can
    // supply a name.
    return schema != nullptr ? schema->name : "component";
}
} // namespace

bool RequireReference(Component& component, bool present, std::string_view what)
{
    if (present)
    {
        return true;
    }
    if (component.IsEnabled())
    {
        Log::Warning("object \"" + component.GetGameObject().GetPath() + "\": " + NameOf(component) + "." +
                     std::string(what) + " is empty; the component stays idle");
        component.SetEnabled(false);
    }
    return false;
}

bool RequiredReferencesSet(Component& component)
{
    App* app = App::TryInstance();
    const ComponentRegistry* registry = app != nullptr ? app->Get<ComponentRegistry>() : nullptr;
    if (registry == nullptr)
    {
        // With no app or no registry there is nothing to test against, so the caller may go on; a
        // missing schema below is treated the same way.
        return true;
    }
    // Called at the top of hooks every frame: the names are gathered only once one is found empty.
    const ComponentSchema* schema = registry->SchemaOf(component);
    if (schema == nullptr ||
        std::none_of(schema->fields.begin(), schema->fields.end(),
                     [&](const FieldInfo& f) { return f.isEmpty && f.isEmpty(component); }))
    {
        return true;
    }
    std::vector<std::string> empty = EmptyRequiredReferences(component, *registry);
    std::string names;
    for (const std::string& name : empty)
    {
        // Joins the fields into a single warning: "target" and "door" become "target, door".
        names += (names.empty() ? "" : ", ") + name;
    }
    return RequireReference(component, false, names);
}

} // namespace engine
