#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace game
{

/// Walks its object along its own right-hand axis and turns it around (a half turn about the vertical
/// axis) when a ray from `t` finds a marker tagged "EPChecker" first. The ray always points to world +x,
/// whichever way the monster faces; any other collider nearer along it hides the marker.
class EnemyPatrol : public engine::Component
{
public:
    /// World units per second along the object's own x axis.
    float speed = 0.0f;
    /// Origin of the marker ray.
    engine::Ref<engine::GameObject> t;
    bool facingRight = true;
    /// Length of the marker ray, world units.
    float raylength = 0.0f;
    /// First collider the latest ray met, or empty; read by every fixed step until the next frame's ray.
    engine::Ref<engine::Collider2D> hitinfo;

    /// Walks, then casts the marker ray.
    void Update() override;
    /// The turn; with two fixed steps between frames a marker seen once turns the monster twice.
    void FixedUpdate() override;

private:
    void ColliderChecker();
};

} // namespace game
