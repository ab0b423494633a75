#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine
{

class GameObject;
class LoadContext;

/// A designer field: its name in scene data and how to read it into a component.
struct FieldInfo
{
    std::string name;
    std::string typeName;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    /// Set for a required reference: true when the component's reference is unset or its target is gone.
    std::function<bool(const Component&)> isEmpty;
};

/// A public method that buttons and animation events may call by name.
struct MethodInfo
{
    std::string name;
    std::function<void(Component&)> call;           ///< set for methods without arguments
    std::function<void(Component&, bool)> callBool; ///< set for methods taking one bool
};

/// What the loader knows about one component type.
struct ComponentSchema
{
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

/// Builds a schema; returned by ComponentRegistry::Register.
template <class T> class SchemaBuilder
{
public:
    explicit SchemaBuilder(ComponentSchema& schema) : m_schema(schema) {}

    /// A designer field backed by the member `member`.
    template <class V> SchemaBuilder& Field(std::string name, V T::*member)
    {
        m_schema.fields.push_back(FieldInfo{name, FieldCodec<V>::kTypeName,
                                            [member, name](Component& c, const Json& v, LoadContext& ctx) {
                                                FieldCodec<V>::Read(v, static_cast<T&>(c).*member, ctx, name);
                                            },
                                            nullptr});
        return *this;
    }
    /// A number field (float, int, vector or a list of them) that takes only values in `range`; a field
    /// registered without one still gets the default range of its type.
    template <class V> SchemaBuilder& Field(std::string name, V T::*member, FieldRange range)
    {
        m_schema.fields.push_back(
            FieldInfo{name, FieldCodec<V>::kTypeName,
                      [member, name, range](Component& c, const Json& v, LoadContext& ctx)
                      { FieldCodec<V>::Read(v, static_cast<T&>(c).*member, ctx, name, range); },
                      nullptr});
        return *this;
    }
    /// An object or component reference the component cannot work without: `--check` reports it when
    /// empty, and at run time the component stays idle (see RequiredReferencesSet).
    template <class R> SchemaBuilder& RequiredField(std::string name, Ref<R> T::*member)
    {
        Field(name, member);
        m_schema.fields.back().isEmpty = [member](const Component& c)
        {
            return !(static_cast<const T&>(c).*member);
        };
        return *this;
    }
    /// A designer field read by a custom function (enums, computed values).
    SchemaBuilder& FieldWith(std::string name, std::string typeName,
                             std::function<void(T&, const Json&, LoadContext&)> read)
    {
        m_schema.fields.push_back(FieldInfo{std::move(name), std::move(typeName),
                                            [read](Component& c, const Json& v, LoadContext& ctx)
                                            { read(static_cast<T&>(c), v, ctx); },
                                            nullptr});
        return *this;
    }
    /// A method callable by name from buttons and animation events.
    SchemaBuilder& Method(std::string name, void (T::*method)())
    {
        m_schema.methods.push_back(
            MethodInfo{std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }, nullptr});
        return *this;
    }
    SchemaBuilder& Method(std::string name, void (T::*method)(bool))
    {
        m_schema.methods.push_back(MethodInfo{std::move(name), nullptr,
                                              [method](Component& c, bool b)
                                              {
                                                  (static_cast<T&>(c).*method)(b);
                                              }});
        return *this;
    }
    /// Copies the fields and methods of an already registered base class.
    SchemaBuilder& Inherit(const ComponentSchema& base)
    {
        m_schema.fields.insert(m_schema.fields.end(), base.fields.begin(), base.fields.end());
        m_schema.methods.insert(m_schema.methods.end(), base.methods.begin(), base.methods.end());
        return *this;
    }

private:
    ComponentSchema& m_schema;
};

/// Every component type that data may name, and the special object kinds ("map") scene data may hold.
class ComponentRegistry
{
public:
    /// Registers T under `name` (the name scene data uses). Registering a name twice is a logic error.
    template <class T> SchemaBuilder<T> Register(std::string name)
    {
        ComponentSchema& s = Add(std::move(name), typeid(T));
        s.create = []
        {
            return std::unique_ptr<Component>(std::make_unique<T>());
        };
        s.hooks = Component::HookMaskOf<T>();
        return SchemaBuilder<T>(s);
    }

    const ComponentSchema* Find(std::string_view name) const;
    const ComponentSchema* FindByType(std::type_index type) const;
    template <class T> const ComponentSchema* FindByType() const
    {
        return FindByType(std::type_index(typeid(T)));
    }
    /// The schema of a live component (by its dynamic type).
    const ComponentSchema* SchemaOf(const Component& c) const
    {
        // Components ask this from their hooks every frame: the type's own record is found by address,
        // and only a type known under another record (one from another module) is compared by name.
        const std::type_info& type = typeid(c);
        if (auto it = m_byTypeInfo.find(&type); it != m_byTypeInfo.end())
        {
            return it->second;
        }
        return FindByType(std::type_index(type));
    }
    std::vector<std::string> Names() const;

    /// Finds `method` on the components of `target` and calls it; false when none has it.
    bool Invoke(GameObject& target, std::string_view method) const;
    bool InvokeBool(GameObject& target, std::string_view method, bool value) const;
    /// True when some component of `target` offers `method`.
    bool HasMethod(const GameObject& target, std::string_view method) const;

    /// A scene-object kind other than a plain object, keyed by a JSON member (e.g. "map"): the handler
    /// builds whatever it stands for under `parent`.
    using ObjectKind = std::function<void(const Json& desc, GameObject* parent, LoadContext& ctx)>;
    void RegisterObjectKind(std::string key, ObjectKind handler)
    {
        m_kinds[std::move(key)] = std::move(handler);
    }
    const std::map<std::string, ObjectKind>& ObjectKinds() const { return m_kinds; }

private:
    ComponentSchema& Add(std::string name, const std::type_info& type);
    std::map<std::string, std::unique_ptr<ComponentSchema>, std::less<>> m_byName;
    std::map<std::type_index, ComponentSchema*> m_byType;
    std::unordered_map<const std::type_info*, const ComponentSchema*> m_byTypeInfo;
    std::map<std::string, ObjectKind> m_kinds;
};

} // namespace engine
