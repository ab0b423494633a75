#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;
struct ContactSnapshot;

/// What a collision hook learns about the other party. The pointers are valid during the hook only; keep
/// a Ref to anything needed later. The contact geometry is worked out on first read, from the contact as
/// it stood when the report was collected; a copy carries it worked out, so it stays readable for as long
/// as the copy lives.
struct Collision2D
{
    Collider2D* collider = nullptr;     ///< the other party's collider
    Rigidbody2D* rigidbody = nullptr;   ///< the other party's body, null when it has none
    GameObject* gameObject = nullptr;   ///< the other party's body object, else its collider's object
    Collider2D* thisCollider = nullptr; ///< the receiving side's collider

    Collision2D() = default;
    Collision2D(const Collision2D& other) { *this = other; }
    Collision2D& operator=(const Collision2D& other)
    {
        other.Work();
        collider = other.collider;
        rigidbody = other.rigidbody;
        gameObject = other.gameObject;
        thisCollider = other.thisCollider;
        m_geometry = other.m_geometry;
        m_contact = nullptr;
        m_fromA = other.m_fromA;
        return *this;
    }
    ~Collision2D() = default;

    /// Unit length, pointing from the other party toward this one; zero for exits.
    Vector2 normal() const
    {
        Work();
        return m_geometry.normal;
    }
    /// World contact points; the first pointCount() are used.
    const std::array<Vector2, 2>& points() const
    {
        Work();
        return m_geometry.points;
    }
    /// 0 for exits.
    int pointCount() const
    {
        Work();
        return m_geometry.pointCount;
    }
    /// The other party's velocity minus this one's, at the first contact point; zero for exits.
    Vector2 relativeVelocity() const
    {
        Work();
        return m_geometry.relativeVelocity;
    }

    /// Internal: the contact as seen from the report's collider `a` (`fromA`) or `b`. `contact` must
    /// outlive this value or its first read of the geometry, whichever comes first; copies do not need it.
    void SetContact(const ContactSnapshot& contact, bool fromA)
    {
        m_contact = &contact;
        m_fromA = fromA;
    }

private:
    struct Geometry
    {
        Vector2 normal;
        std::array<Vector2, 2> points{};
        int pointCount = 0;
        Vector2 relativeVelocity;
    };

    void Work() const
    {
        if (m_contact != nullptr)
        {
            WorkOut();
        }
    }
    void WorkOut() const;

    mutable Geometry m_geometry;
    mutable const ContactSnapshot* m_contact = nullptr; // until the geometry is worked out
    bool m_fromA = false;
};

} // namespace engine
