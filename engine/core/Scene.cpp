/*
 * Owns a scene's objects in one flat list, roots and descendants alike, and answers queries by
 * scanning it in order. Parent links, not the list, decide which entries are roots. Ownership
 * comes in through Adopt and goes out through Release, and both renew the stamp that tells callers
 * their derived lists are stale.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine
{

Scene::Scene(int buildIndex, std::string name) : m_buildIndex(buildIndex), m_name(std::move(name))
{
    Touch();
}

void Scene::Touch()
{
    // One count for all scenes, so a scene made where an old one lived never repeats its stamp.
    static uint64_t s_stamps = 0;
    m_stamp = ++s_stamps;
}

Scene::~Scene()
{
    // Children are destroyed with their root; detach first so no transform points at a freed parent.
    for (auto& o : m_objects)
    {
        o->GetTransform().ClearLinksForTeardown();
    }
    m_objects.clear();
}

std::vector<GameObject*> Scene::GetRootObjects() const
{
    std::vector<GameObject*> out;
    AppendRootObjects(out);
    return out;
}

void Scene::AppendRootObjects(std::vector<GameObject*>& out) const
{
    for (const auto& o : m_objects)
    {
        if (o->GetParent() == nullptr)
        {
            out.push_back(o.get());
        }
    }
}

void Scene::AppendRootsAmong(const std::vector<const GameObject*>& wanted,
                             std::vector<GameObject*>& out) const
{
    for (const auto& o : m_objects)
    {
        // Scanning the scene rather than `wanted` gives scene order, and an object listed twice in
        // `wanted` is still appended once.
        if (std::find(wanted.begin(), wanted.end(), o.get()) != wanted.end() && o->GetParent() == nullptr)
        {
            out.push_back(o.get());
        }
    }
}

std::vector<GameObject*> Scene::GetAllObjects() const
{
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    AppendAllObjects(out);
    return out;
}

void Scene::AppendAllObjects(std::vector<GameObject*>& out) const
{
    for (const auto& o : m_objects)
    {
        out.push_back(o.get());
    }
}

GameObject* Scene::FindByPath(std::string_view path) const
{
    // "Canvas/HUD" splits into root "Canvas" and rest "HUD"; with no slash, npos makes substr take
    // the whole path.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& o : m_objects)
    {
        if (o->GetParent() == nullptr && o->GetName() == rootName)
        {
            if (slash == std::string_view::npos)
            {
                return o.get();
            }
            // Roots may share a name, so a miss below one moves on to the next.
            if (Transform* t = o->GetTransform().Find(path.substr(slash + 1)))
            {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    m_objects.push_back(std::move(object));
    Touch();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    auto it =
        std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == m_objects.end())
    {
        // An object this scene doesn't own leaves the list and the stamp untouched.
        return nullptr;
    }
    // Ownership must leave the slot before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> out = std::move(*it);
    m_objects.erase(it);
    Touch();
    return out;
}

} // namespace engine
