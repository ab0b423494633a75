/*
 * Fills the component registry with type names paired with member pointers, so that data can set
 * the listed fields and animation events can reach the listed methods by name. A field left out of
 * a chain keeps the value its class or its own code gives it.
 */
#include "game/enemies/SpecialEnemyComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/enemies/EnemySwordSwingHit.h"
#include "game/enemies/MinotaurSwordSFX.h"
#include "game/enemies/SkeletonAttackSound.h"
#include "game/enemies/SmallFireEnemy.h"
#include "game/enemies/SmallFireEnemyFlip.h"
#include "game/enemies/SmallFireEnemySpit.h"
#include "game/enemies/SpitMovement.h"
#include "game/enemies/SpittingMonster.h"

namespace game
{

void RegisterSpecialEnemyComponents(engine::ComponentRegistry& registry)
{
    registry.Register<EnemySwordSwingHit>("EnemySwordSwingHit")
        .Field("damageTimeout", &EnemySwordSwingHit::damageTimeout);
    registry.Register<SmallFireEnemy>("SmallFireEnemy");
    registry.Register<SmallFireEnemyFlip>("SmallFireEnemyFlip").Field("player", &SmallFireEnemyFlip::player);
    // No field is listed, so damageTimeout stays at the 1.2 seconds set in the class.
    registry.Register<SmallFireEnemySpit>("SmallFireEnemySpit");

    using S = SpittingMonster;
    // SpitEvent is listed because the spit animation calls it by name; timer is left out, since
    // Awake starts it.
    registry.Register<S>("SpittingMonster")
        .Field("SpittingPoint", &S::SpittingPoint)
        .Field("Spit", &S::Spit)
        .Field("SpitSound", &S::SpitSound)
        .Field("audioSource", &S::audioSource)
        .Method("SpitEvent", &S::SpitEvent);

    using M = SpitMovement;
    // The reference to the spawned impact effect is left out, since ProjectileBurst::Burst fills
    // it at run time.
    registry.Register<M>("SpitMovement")
        .Field("speed", &M::speed)
        .Field("rb", &M::rb)
        .Field("SpitImpEffect", &M::SpitImpEffect)
        .Field("SecondsToWaitBeforeDestroyingSpit", &M::SecondsToWaitBeforeDestroyingSpit);

    registry.Register<MinotaurSwordSFX>("MinotaurSwordSFX")
        .Field("MinotaurSwingSFX", &MinotaurSwordSFX::MinotaurSwingSFX)
        .Method("MinoSoundTriggerer", &MinotaurSwordSFX::MinoSoundTriggerer);
    registry.Register<SkeletonAttackSound>("SkeletonAttackSound")
        .Field("SkeletonSwingSFX", &SkeletonAttackSound::SkeletonSwingSFX)
        .Method("SoundTriggerer", &SkeletonAttackSound::SoundTriggerer);
}

} // namespace game
