/*
 * Binds each hazard's type name to the fields that data may set and the methods that animation
 * events may call. Members left out are fixed by the class or worked out at run time, such as
 * cool-down flags and looked-up components.
 */
#include "game/hazards/HazardComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/hazards/FireTrap.h"
#include "game/hazards/HitboxSwitch.h"
#include "game/hazards/RBTraps.h"
#include "game/hazards/ShootingTrap.h"
#include "game/hazards/ShootingTrapBullet.h"
#include "game/hazards/SpikeAttack.h"
#include "game/hazards/SpikeMovement.h"
#include "game/hazards/SpikeRotator.h"

namespace game
{

void RegisterHazardComponents(engine::ComponentRegistry& registry)
{
    using F = FireTrap;
    // The animator is left out because Start takes it from the trap's own object, replacing any
    // earlier value.
    registry.Register<F>("FireTrap")
        .Field("damageTimeout", &F::damageTimeout)
        .Field("FireActiveAnimationTimer", &F::FireActiveAnimationTimer)
        .Field("SecondsToWaitBeforeStartingFireTrap", &F::SecondsToWaitBeforeStartingFireTrap)
        .Field("FireTrapSFX", &F::FireTrapSFX)
        .Field("audioSource", &F::audioSource)
        .Method("FireTrapActiveTrigger", &F::FireTrapActiveTrigger);

    // With no field listed, a spike strip keeps its 2 second cool-down; RBTraps below starts from
    // the same length but lets data change it.
    registry.Register<SpikeAttack>("SpikeAttack");
    registry.Register<RBTraps>("RBTraps").Field("damageTimeout", &RBTraps::damageTimeout);

    using M = SpikeMovement;
    // The points start and target are left out because Start derives them from the object's x and
    // z and the two heights.
    registry.Register<M>("SpikeMovement")
        .Field("startPos", &M::startPos)
        .Field("targetPos", &M::targetPos)
        .Field("speed", &M::speed)
        .Field("TopDownSpeed", &M::TopDownSpeed)
        .Field("DownUpSpeed", &M::DownUpSpeed);

    registry.Register<SpikeRotator>("SpikeRotator").Field("speed", &SpikeRotator::speed);

    using S = ShootingTrap;
    registry.Register<S>("ShootingTrap")
        .Field("shootPoint", &S::shootPoint)
        .Field("ShootingTrapBullet", &S::ShootingTrapBullet)
        .Field("CannonShootSFX", &S::CannonShootSFX)
        .Field("audioSource", &S::audioSource)
        .Method("ShootingTime", &S::ShootingTime);

    using B = ShootingTrapBullet;
    // The reference to the spawned effect is left out, since Burst writes it on impact.
    registry.Register<B>("ShootingTrapBullet")
        .Field("speed", &B::speed)
        .Field("rb", &B::rb)
        .Field("BulletImpFX", &B::BulletImpFX)
        .Field("SecondsToWaitBeforeDestroyingBullet", &B::SecondsToWaitBeforeDestroyingBullet);

    using H = HitboxSwitch;
    registry.Register<H>("HitboxSwitch")
        .Field("hitbox", &H::hitbox)
        .Method("HitboxOn", &H::HitboxOn)
        .Method("HitboxOff", &H::HitboxOff);
}

} // namespace game
