/*
 * Awake stores the roll before Start hands it, with PortionJumpForce, to the shared throw.
 */
#include "game/pickups/MagicPortionForce.h"

#include "game/pickups/PickupThrow.h"

namespace game
{

void MagicPortionForce::Awake()
{
    ranNum = RollPickupThrow();
}

void MagicPortionForce::Start()
{
    ThrowPickup(rb.Get(), ranNum, PortionJumpForce);
}

} // namespace game
