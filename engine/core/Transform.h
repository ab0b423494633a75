#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

/// Position, rotation and scale of a game object relative to its parent, and the parent/child links.
/// Every game object owns exactly one; it cannot be removed.
class Transform
{
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_owner; }

    /// Position in world units, relative to the parent (or the world when there is none).
    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    /// World-space position, rotation and lossy scale, composed up the parent chain. Position and rotation
    /// are kept from the last call until something on the chain changes.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 GetLossyScale() const;
    /// Euler angles in degrees of the world rotation.
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }

    /// The object's own x axis in world space; points left after a half turn about y.
    Vector3 Right() const { return GetRotation() * Vector3{1, 0, 0}; }
    Vector3 Up() const { return GetRotation() * Vector3{0, 1, 0}; }

    /// Local point to world point and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }

    /// Rotates about the object's own axes by Euler angles in degrees.
    void Rotate(Vector3 eulerDeg);
    /// Moves by `delta` expressed along the object's own axes.
    void Translate(Vector3 delta) { SetPosition(GetPosition() + TransformDirection(delta)); }

    Transform* GetParent() const { return m_parent; }
    /// Re-parents; with keepWorld the world pose is preserved. Parenting into a descendant is refused.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& GetChildren() const { return m_children; }
    /// The direct child of this name, or a path "a/b/c" of descendants; null if none.
    Transform* Find(std::string_view path) const;
    Transform& Root();

    /// Changes whenever this transform or an ancestor moves or is re-parented, and only then; lets the
    /// physics layer notice code moves. Costs a walk up the parent chain, none down the children.
    uint32_t GetVersion() const;

    /// Internal: removes `child` from the children list without notification (destruction only).
    void DetachChild(Transform& child);
    /// Internal: forgets parent and children without any notification (scene teardown only).
    void ClearLinksForTeardown()
    {
        m_parent = nullptr;
        m_children.clear();
        Touch();
    }

private:
    void Touch();
    /// The latest change on this transform's chain, on the clock shared by all transforms.
    uint64_t NewestStamp() const;
    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1, 1, 1};
    // When this transform itself last changed, on a clock shared by all transforms (see Transform.cpp).
    uint64_t m_stamp = 0;
    // The world pose as last composed, and the newest stamp on the chain then: monsters and backdrops
    // read the hero's, the camera's and fixed waypoints' positions many times between their changes.
    static constexpr uint64_t kNotComposed = ~uint64_t(0);
    mutable Vector3 m_worldPosition;
    mutable uint64_t m_worldPositionAt = kNotComposed;
    mutable Quaternion m_worldRotation;
    mutable uint64_t m_worldRotationAt = kNotComposed;
};

} // namespace engine
