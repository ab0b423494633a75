/*
 * Awake stores the roll that Start then passes to the shared throw.
 */
#include "game/pickups/CoinForce.h"

#include "game/pickups/PickupThrow.h"

namespace game
{

void CoinForce::Awake()
{
    ranNum = RollPickupThrow();
}

void CoinForce::Start()
{
    ThrowPickup(rb.Get(), ranNum, CoinJumpForce);
}

} // namespace game
