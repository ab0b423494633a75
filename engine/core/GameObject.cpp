/*
 * Creates objects and hands them to a scene, attaches components and keeps the effective active
 * state in step with the parent chain. SetActive and OnParentChanged both end in RefreshActive,
 * which has the app switch the components and then descends to the children. Ownership passes as a
 * unique_ptr, so a move between scenes releases each object from the old scene before the new one
 * adopts it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine
{

GameObject::GameObject(std::string name, Scene& scene)
    : m_name(std::move(name)), m_scene(&scene), m_transform(*this)
{
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent)
{
    App& app = App::Instance();
    Scene& scene = parent ? *parent->m_scene : app.GetActiveScene();
    // The constructor is private, which rules out std::make_unique here.
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& ref = *object;
    scene.Adopt(std::move(object));
    if (parent)
    {
        ref.m_transform.SetParent(&parent->m_transform, false);
    }
    return ref;
}

GameObject* GameObject::GetParent() const
{
    Transform* p = m_transform.GetParent();
    return p ? &p->GetGameObject() : nullptr;
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        throw std::out_of_range("layer " + std::to_string(layer) + " outside 0..31 on object " + m_name);
    }
    m_layer = layer;
}

Component& GameObject::AddComponentRaw(std::unique_ptr<Component> component, std::string typeName,
                                       uint32_t hooks)
{
    Component& ref = *component;
    // Owner, type name and hooks are filled in before RegisterComponent, because Awake and
    // OnEnable may run at once and may call GetComponent through the owner.
    ref.m_gameObject = this;
    ref.m_typeName = std::move(typeName);
    ref.m_hooks = hooks;
    m_hookUnion |= hooks;
    m_components.push_back(std::move(component));
    App::Instance().RegisterComponent(ref);
    return ref;
}

std::string GameObject::GetPath() const
{
    GameObject* parent = GetParent();
    return parent ? parent->GetPath() + "/" + m_name : m_name;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
    {
        return;
    }
    m_activeSelf = active;
    App::Instance().NoteStructureChange();
    GameObject* parent = GetParent();
    // Under an inactive parent only m_activeSelf changes: SetActive(true) gives false && true, so
    // no hooks run until the parent becomes active. A root counts as having an active parent.
    RefreshActive(parent ? parent->m_activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive)
{
    bool now = parentActive && m_activeSelf;
    // Children depend on this object only through its effective state, so when that is unchanged
    // the whole subtree can be skipped.
    if (now == m_activeInHierarchy)
    {
        return;
    }
    // The state flips before the hooks run, so a hook that flips it back is not undone afterwards.
    m_activeInHierarchy = now;
    if (now)
    {
        App::Instance().ActivateComponents(*this);
    }
    else
    {
        App::Instance().DeactivateComponents(*this);
    }
    // Iterates over a copy, since hooks run further down may re-parent objects and change the
    // child list.
    std::vector<Transform*> children(m_transform.GetChildren());
    for (Transform* child : children)
    {
        // Reads the field again instead of using `now`, so that children follow the newer state if
        // a hook above flipped it.
        child->GetGameObject().RefreshActive(m_activeInHierarchy);
    }
}

void GameObject::OnParentChanged()
{
    App::Instance().NoteStructureChange();
    GameObject* parent = GetParent();
    RefreshActive(parent ? parent->m_activeInHierarchy : true);
}

void GameObject::DontDestroyOnLoad()
{
    // Only whole trees survive a load: a child marked alone leaves its parent and takes its own
    // children along, rather than dragging its siblings into every later scene.
    if (m_transform.GetParent() != nullptr)
    {
        m_transform.SetParent(nullptr, true);
    }
    MoveTreeToScene(App::Instance().GetPersistentScene());
}

void GameObject::MoveTreeToScene(Scene& target)
{
    GameObject& root = *this;
    if (root.m_scene == &target)
    {
        return;
    }
    Scene& persistent = target;
    // The whole tree is gathered before anything moves. A scene owns its objects one by one, so
    // descendants do not follow their root by themselves.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{&root.m_transform};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(&t->GetGameObject());
        for (Transform* c : t->GetChildren())
        {
            stack.push_back(c);
        }
    }
    for (GameObject* o : tree)
    {
        // Release must be called on the old scene, so m_scene is updated only after the handover.
        persistent.Adopt(o->m_scene->Release(*o));
        o->m_scene = &persistent;
    }
}

} // namespace engine
