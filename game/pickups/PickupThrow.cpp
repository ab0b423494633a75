#include "game/pickups/PickupThrow.h"

#include "engine/core/App.h"
#include "engine/core/Random.h"

namespace game
{

int32_t RollPickupThrow()
{
    return engine::Random::Range(-2, 2);
}

void ThrowPickup(engine::Rigidbody2D* body, int32_t roll, float upward)
{
    if (body == nullptr)
    {
        return;
    }
    // The frame's own time even when the start runs inside a fixed step, where the step length would
    // be reported instead.
    const float frameTime = engine::App::Instance().GetTime().deltaTime;
    body->AddForce(engine::Vector2{float(roll) * 200.0f, upward} * frameTime, engine::ForceMode2D::Impulse);
}

} // namespace game
