#pragma once

#include "engine/physics/Rigidbody2D.h"

#include <cstdint>

namespace game
{

/// The sideways roll of a dropped pickup: -2 to 1, each equally likely, so one in four goes straight up
/// and the throw leans left.
int32_t RollPickupThrow();

/// Throws a dropped pickup: the impulse (roll x 200, upward) scaled by this frame's time, applied at once.
void ThrowPickup(engine::Rigidbody2D* body, int32_t roll, float upward);

} // namespace game
