#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What a collision hook learns about the other party. The pointers are valid during the hook only; keep
/// a Ref to anything needed later.
struct Collision2D
{
    Collider2D* collider = nullptr;     ///< the other party's collider
    Rigidbody2D* rigidbody = nullptr;   ///< the other party's body, null when it has none
    GameObject* gameObject = nullptr;   ///< the other party's body object, else its collider's object
    Collider2D* thisCollider = nullptr; ///< the receiving side's collider
    Vector2 normal;                     ///< unit length, pointing from the other party toward this one
    std::array<Vector2, 2> points{};    ///< world contact points
    int pointCount = 0;                 ///< 0 for exits
    Vector2 relativeVelocity;           ///< the other party's velocity minus this one's, at the contact
};

} // namespace engine
