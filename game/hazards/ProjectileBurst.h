#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"

namespace engine
{
class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
} // namespace engine

namespace game
{

/// What cannon bullets and spits share: the launch along their own right direction and the burst on the
/// first collider met.
struct ProjectileBurst
{
    /// Sets the velocity of `rb` to the projectile's right direction (x, y) times `speed`.
    static void Launch(const engine::Component& projectile, engine::Rigidbody2D& rb, float speed);

    /// On the first trigger contact: TakeDamage(1, "Spit") on the first damage contract of the other
    /// collider's object, if any; then the impact effect (when set) at the projectile, kept in `effect`
    /// and removed after 0.1 s, and the projectile's removal. Contacts after the first, before the removal
    /// takes effect at the end of the frame, do nothing. Returns whether this contact burst the projectile.
    static bool Burst(engine::Component& projectile, engine::Collider2D& other,
                      const engine::PrefabRef& impact, engine::Ref<engine::GameObject>& effect);
};

} // namespace game
