#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <string_view>

namespace engine
{

namespace
{
// One clock for every transform, so that a change anywhere up a chain is later than anything seen on it
// before: the newest stamp on the chain then tells whether something on it moved, without marking every
// child of a moved parent (a backdrop layer carries hundreds). 64 bits never wrap in a session.
uint64_t s_clock = 0;
} // namespace

void Transform::Touch()
{
    m_stamp = ++s_clock;
}

uint64_t Transform::NewestStamp() const
{
    uint64_t newest = m_stamp;
    for (const Transform* p = m_parent; p != nullptr; p = p->m_parent)
    {
        newest = std::max(newest, p->m_stamp);
    }
    return newest;
}

uint32_t Transform::GetVersion() const
{
    // Readers compare for equality: two readings equal modulo 2^32 would need 2^32 changes between them.
    return uint32_t(NewestStamp());
}

void Transform::SetLocalPosition(Vector3 p)
{
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q)
{
    m_localRotation = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s)
{
    m_localScale = s;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    Vector3 p = m_localRotation * local.Scaled(m_localScale) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    Vector3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = m_localRotation.Inverse() * (p - m_localPosition);
    auto safeDiv = [](float a, float b)
    {
        return b == 0.0f ? 0.0f : a / b;
    };
    return {safeDiv(unrotated.x, m_localScale.x), safeDiv(unrotated.y, m_localScale.y),
            safeDiv(unrotated.z, m_localScale.z)};
}

Vector3 Transform::GetPosition() const
{
    if (m_parent == nullptr)
    {
        return m_localPosition;
    }
    // Kept only while nothing on the chain changed, so the value is the one composing it again gives.
    const uint64_t newest = NewestStamp();
    if (m_worldPositionAt != newest)
    {
        m_worldPosition = m_parent->TransformPoint(m_localPosition);
        m_worldPositionAt = newest;
    }
    return m_worldPosition;
}

void Transform::SetPosition(Vector3 worldPosition)
{
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::GetRotation() const
{
    if (m_parent == nullptr)
    {
        return m_localRotation;
    }
    const uint64_t newest = NewestStamp();
    if (m_worldRotationAt != newest)
    {
        m_worldRotation = (m_parent->GetRotation() * m_localRotation).Normalized();
        m_worldRotationAt = newest;
    }
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion worldRotation)
{
    SetLocalRotation(m_parent ? m_parent->GetRotation().Inverse() * worldRotation : worldRotation);
}

Vector3 Transform::GetLossyScale() const
{
    return m_parent ? m_parent->GetLossyScale().Scaled(m_localScale) : m_localScale;
}

void Transform::Rotate(Vector3 eulerDeg)
{
    SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDeg));
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    for (Transform* p = parent; p != nullptr; p = p->m_parent)
    {
        if (p == this)
        {
            return;
        }
    }
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    if (m_parent)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent)
    {
        parent->m_children.push_back(this);
    }
    if (keepWorld)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    Touch();
    // A child lives and dies with its parent's scene.
    if (parent != nullptr && parent->m_owner.GetScene() != m_owner.GetScene())
    {
        m_owner.MoveTreeToScene(*parent->m_owner.GetScene());
    }
    m_owner.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current != nullptr)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children)
        {
            if (child->m_owner.GetName() == part)
            {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChild(Transform& child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), &child), m_children.end());
    child.m_parent = nullptr;
    // Its world pose is now its local one: a change to whoever was watching it.
    child.Touch();
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->m_parent)
    {
        t = t->m_parent;
    }
    return *t;
}

} // namespace engine
