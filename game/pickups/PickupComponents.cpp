/*
 * Ties pickup component types to string names, and their configurable fields to names through
 * member pointers. Values that the components work out for themselves at run time are not listed.
 */
#include "game/pickups/PickupComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinCollecting.h"
#include "game/pickups/CoinForce.h"
#include "game/pickups/CoinValueSetter.h"
#include "game/pickups/MagicPortionCollecting.h"
#include "game/pickups/MagicPortionForce.h"

namespace game
{

void RegisterPickupComponents(engine::ComponentRegistry& registry)
{
    registry.Register<Coin>("Coin")
        .Field("collider", &Coin::collider)
        .Field("SecondsToWaitBeforeCollectingCoin", &Coin::SecondsToWaitBeforeCollectingCoin)
        .Field("CoinCollectSound", &Coin::CoinCollectSound);

    // The counter and the total are left out: Start finds the first by object name and loads the
    // second from the saved balance.
    registry.Register<CoinCollecting>("CoinCollecting")
        .Field("GoldPoint", &CoinCollecting::GoldPoint)
        .Field("SilverPoint", &CoinCollecting::SilverPoint);

    // ranNum is not a field here, since Awake overwrites it with a fresh roll.
    registry.Register<CoinForce>("CoinForce")
        .Field("rb", &CoinForce::rb)
        .Field("CoinJumpForce", &CoinForce::CoinJumpForce);

    // No fields are needed: Awake fills CoinText from the component's own object.
    registry.Register<CoinValueSetter>("CoinValueSetter");

    using P = MagicPortionCollecting;
    registry.Register<P>("MagicPortionCollecting")
        .Field("collider", &P::collider)
        .Field("SecondsToWaitBeforeCollectingCoin", &P::SecondsToWaitBeforeCollectingCoin)
        .Field("SpellPickUpAudio", &P::SpellPickUpAudio);

    registry.Register<MagicPortionForce>("MagicPortionForce")
        .Field("rb", &MagicPortionForce::rb)
        .Field("PortionJumpForce", &MagicPortionForce::PortionJumpForce);
}

} // namespace game
