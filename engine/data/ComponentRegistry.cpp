/*
 * Keeps one schema per component type and finds it by registered name or by C++ type. Add fills
 * three maps: the name map owns the schemas and the two type maps point into it. The calls by
 * method name go from a live component to its schema through SchemaOf, then to the stored
 * callable.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/core/GameObject.h"

#include <stdexcept>

namespace engine
{

const FieldInfo* ComponentSchema::FindField(std::string_view field) const
{
    // First match wins: when Inherit appends a name already present, the entry registered earlier
    // is the one found.
    for (const FieldInfo& f : fields)
    {
        if (f.name == field)
        {
            return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ComponentSchema::FindMethod(std::string_view method) const
{
    for (const MethodInfo& m : methods)
    {
        if (m.name == method)
        {
            return &m;
        }
    }
    return nullptr;
}

ComponentSchema& ComponentRegistry::Add(std::string name, const std::type_info& typeInfo)
{
    const std::type_index type(typeInfo);
    // Both keys are checked before anything is inserted, so a throw leaves the maps unchanged.
    if (m_byName.count(name) != 0 || m_byType.count(type) != 0)
    {
        throw std::logic_error("component type registered twice: " + name);
    }
    auto schema = std::make_unique<ComponentSchema>();
    schema->name = name;
    schema->type = type;
    // The schema sits on the heap, so this reference stays valid after the pointer moves into the
    // map.
    ComponentSchema& ref = *schema;
    m_byName.emplace(std::move(name), std::move(schema));
    m_byType[type] = &ref;
    m_byTypeInfo[&typeInfo] = &ref;
    return ref;
}

const ComponentSchema* ComponentRegistry::Find(std::string_view name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const ComponentSchema* ComponentRegistry::FindByType(std::type_index type) const
{
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const
{
    // Names come out sorted, as the map orders them, not in registration order.
    std::vector<std::string> out;
    for (const auto& [name, schema] : m_byName)
    {
        out.push_back(name);
    }
    return out;
}

bool ComponentRegistry::Invoke(GameObject& target, std::string_view method) const
{
    // Copy: the call may add components to the target.
    std::vector<Component*> components;
    for (const auto& c : target.GetAllComponents())
    {
        components.push_back(c.get());
    }
    for (Component* c : components)
    {
        const ComponentSchema* s = SchemaOf(*c);
        const MethodInfo* m = s ? s->FindMethod(method) : nullptr;
        // A method taking a bool has no `call`, so the search passes on to the next component.
        if (m != nullptr && m->call)
        {
            m->call(*c);
            return true;
        }
    }
    return false;
}

bool ComponentRegistry::InvokeBool(GameObject& target, std::string_view method, bool value) const
{
    for (const auto& c : target.GetAllComponents())
    {
        const ComponentSchema* s = SchemaOf(*c);
        const MethodInfo* m = s ? s->FindMethod(method) : nullptr;
        if (m != nullptr && m->callBool)
        {
            m->callBool(*c, value);
            // Returning at once calls one component at most, and the loop never resumes after a
            // method that may have changed the list.
            return true;
        }
    }
    return false;
}

bool ComponentRegistry::HasMethod(const GameObject& target, std::string_view method) const
{
    for (const auto& c : target.GetAllComponents())
    {
        const ComponentSchema* s = SchemaOf(*c);
        // Matches by name alone, so true doesn't tell whether Invoke or InvokeBool is the one that
        // fits.
        if (s != nullptr && s->FindMethod(method) != nullptr)
        {
            return true;
        }
    }
    return false;
}

} // namespace engine
