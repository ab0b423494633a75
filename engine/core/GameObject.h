#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

class Component;
class Scene;

/// A named thing in a scene: a transform plus components. Owned by its scene; destroy it with
/// Object::Destroy, never with delete.
class GameObject final : public Object
{
public:
    /// Creates an object in the active scene (or under `parent`, in the parent's scene).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Physics layer 0..31.
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    GameObject* GetParent() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activating runs pending Awake and OnEnable calls; deactivating runs OnDisable and ends the
    /// routines of every component below.
    void SetActive(bool active);

    /// Adds a component constructed from `args`. On an active object Awake and OnEnable run at once
    /// (unless the app is in a loading batch, see App::BeginLoad).
    template <class T, class... Args> T& AddComponent(Args&&... args);
    /// Adds an already built component (used by the data loader); `hooks` as from HookMaskOf.
    Component& AddComponentRaw(std::unique_ptr<Component> component, std::string typeName, uint32_t hooks);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren() const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }
    /// False when no component this object ever had overrides any of the `HookBits` in `bits`.
    bool MayHaveHook(uint32_t bits) const { return (m_hookUnion & bits) != 0; }

    /// The path from the scene root, "Canvas/HUD/Heart1".
    std::string GetPath() const;
    Scene* GetScene() const { return m_scene; }

    /// Marks the whole tree of this object's root to survive scene loads.
    void DontDestroyOnLoad();
    /// Moves this object and its descendants into `scene` (re-parenting across scenes does this).
    void MoveTreeToScene(Scene& scene);

private:
    friend class Scene;
    friend class Transform;
    friend class App;
    GameObject(std::string name, Scene& scene);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_dead = false;
    Scene* m_scene;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    uint32_t m_hookUnion = 0; // every component's HookBits, never cleared
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponentRaw(std::move(component), std::string{}, Component::HookMaskOf<T>());
    return ref;
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& c : m_components)
    {
        if constexpr (std::is_final_v<T>)
        {
            // Nothing derives from a final type, so its own type is the only match: one comparison of type
            // records instead of the walk up the class tree, comparing names, that a failed dynamic_cast
            // makes for every component. The game and engine link into one program, where each type has
            // exactly one record.
            const Component& component = *c; // typeid of a call would evaluate it (clang warns)
            if (&typeid(component) == &typeid(T))
            {
                return static_cast<T*>(c.get());
            }
        }
        else if (auto* t = dynamic_cast<T*>(c.get()))
        {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : m_components)
    {
        if (auto* t = dynamic_cast<T*>(c.get()))
        {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> T* GameObject::GetComponentInChildren() const
{
    if (T* t = GetComponent<T>())
    {
        return t;
    }
    for (Transform* child : m_transform.GetChildren())
    {
        if (T* t = child->GetGameObject().GetComponentInChildren<T>())
        {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = &m_transform; t != nullptr; t = t->GetParent())
    {
        if (T* c = t->GetGameObject().GetComponent<T>())
        {
            return c;
        }
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}

} // namespace engine
