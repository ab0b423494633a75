/*
 * Binds the spell classes to the names scene data uses for them. It is called from
 * RegisterPlayerComponents with the same registry, so the hero's setup needs a single call.
 */
#include "game/player/SpellComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/player/BulletInstan.h"
#include "game/player/BulletMovement.h"
#include "game/player/MagicPortion.h"
#include "game/player/SpellButtonDisabler.h"

namespace game
{

void RegisterSpellComponents(engine::ComponentRegistry& registry)
{
    using I = BulletInstan;
    // No field is marked required here, and ResetAll is also made callable by name.
    registry.Register<I>("BulletInstan")
        .Field("FirePoint", &I::FirePoint)
        .Field("Bullet", &I::Bullet)
        .Field("animator", &I::animator)
        .Field("castTime", &I::castTime)
        .Field("Cast", &I::Cast)
        .Field("CanCast", &I::CanCast)
        .Field("image", &I::image)
        .Field("image1", &I::image1)
        .Field("image2", &I::image2)
        .Field("image3", &I::image3)
        .Field("SpellBG4", &I::SpellBG4)
        .Method("ResetAll", &I::ResetAll);

    using B = BulletMovement;
    registry.Register<B>("BulletMovement")
        .Field("speed", &B::speed)
        .Field("rb", &B::rb)
        .Field("impactEffect", &B::impactEffect)
        .Field("SpellFxTrial", &B::SpellFxTrial)
        .Field("ExplosionSound", &B::ExplosionSound)
        .Field("LaunchSound", &B::LaunchSound);

    // Nothing to load: the charge count is static, and Start fills it from FullCharges.
    registry.Register<MagicPortion>("MagicPortion");

    using S = SpellButtonDisabler;
    // The references are all optional, which fits the null checks in SpellButtonDisabler::Start.
    registry.Register<S>("SpellButtonDisabler")
        .Field("SpellButton", &S::SpellButton)
        .Field("img1", &S::img1)
        .Field("img2", &S::img2)
        .Field("img3", &S::img3)
        .Field("bg1", &S::bg1)
        .Field("bg2", &S::bg2)
        .Field("bg3", &S::bg3);
}

} // namespace game
