#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

/// One loaded scene: owns its game objects. The app holds the active scene and a persistent scene for
/// objects that survive loads.
class Scene
{
public:
    /// `buildIndex` is the position in the build order, -1 for the persistent scene.
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int GetBuildIndex() const { return m_buildIndex; }
    const std::string& GetName() const { return m_name; }

    /// Objects with no parent, in creation order.
    std::vector<GameObject*> GetRootObjects() const;
    /// The same, appended to `out`, whose storage a caller that asks every frame can reuse.
    void AppendRootObjects(std::vector<GameObject*>& out) const;
    /// The objects of `wanted` that are roots of this scene, appended in the scene's order.
    void AppendRootsAmong(const std::vector<const GameObject*>& wanted, std::vector<GameObject*>& out) const;
    /// Every object, in creation order.
    std::vector<GameObject*> GetAllObjects() const;
    /// The same, appended to `out`.
    void AppendAllObjects(std::vector<GameObject*>& out) const;
    size_t ObjectCount() const { return m_objects.size(); }
    /// Changes whenever an object joins or leaves this scene, and differs between scenes: a caller that
    /// derived something from the object list may keep it while the stamp stays the same.
    uint64_t ContentStamp() const { return m_stamp; }

    /// Object at a path from the root, "Canvas/HUD/Heart1"; inactive objects included.
    GameObject* FindByPath(std::string_view path) const;

private:
    friend class GameObject;
    friend class App;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Touch();

    int m_buildIndex;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    uint64_t m_stamp = 0;
};

} // namespace engine
