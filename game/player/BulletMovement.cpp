#include "game/player/BulletMovement.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/player/ITakeDamage.h"
#include "game/state/SoundEffects.h"

namespace game
{

void BulletMovement::Start()
{
    PlaySoundEffect(LaunchSound, GetTransform().GetPosition(), 1.0f);
    if (rb)
    {
        rb->SetVelocity(GetTransform().Right().XY() * float(speed));
    }
}

void BulletMovement::OnTriggerEnter2D(engine::Collider2D& other)
{
    // The projectile lingers until the end of the frame; a second contact in the meantime (another
    // collider of the same monster, a later fixed step) must not hit again.
    if (GetGameObject().IsDestroyPending())
    {
        return;
    }
    if (auto* target = other.GetGameObject().GetComponent<ITakeDamage>())
    {
        target->TakeDamage(5, "Spell");
    }
    const engine::Transform& self = GetTransform();
    engine::GameObject* effect = engine::Instantiate(impactEffect, self.GetPosition(), self.GetRotation());
    instanedEffect = effect;
    PlaySoundEffect(ExplosionSound, self.GetPosition(), 1.0f);
    engine::Object::Destroy(effect, 0.6f);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
