/*
 * Launches and bursts projectiles on behalf of the components that carry them. Launch sets the
 * velocity once from the facing; Burst deals the damage, spawns the effect and removes the
 * projectile, and a removal already pending makes it return early.
 */
#include "game/hazards/ProjectileBurst.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/ITakeDamage.h"

namespace game
{

void ProjectileBurst::Launch(const engine::Component& projectile, engine::Rigidbody2D& rb, float speed)
{
    // For a projectile turned 90 degrees counter-clockwise, right is (0, 1), so a speed of 5 gives
    // the velocity (0, 5).
    rb.SetVelocity(projectile.GetTransform().Right().XY() * speed);
}

bool ProjectileBurst::Burst(engine::Component& projectile, engine::Collider2D& other,
                            const engine::PrefabRef& impact, engine::Ref<engine::GameObject>& effect)
{
    engine::GameObject& self = projectile.GetGameObject();
    // A projectile meeting two colliders in one step (a wall and the hero behind it) bursts once.
    if (self.IsDestroyPending())
    {
        return false;
    }
    if (auto* target = other.GetGameObject().GetComponent<ITakeDamage>())
    {
        target->TakeDamage(1, "Spit");
    }
    const engine::Transform& at = self.GetTransform();
    if (impact)
    {
        engine::GameObject& burst = engine::Instantiate(*impact, at.GetPosition(), at.GetRotation());
        effect = &burst;
        engine::Object::Destroy(&burst, 0.1f);
    }
    engine::Object::Destroy(&self);
    return true;
}

} // namespace game
