/*
 * Applies three small turns per frame, scaled by frame time so that the speed does not depend on
 * the frame rate.
 */
#include "game/backdrop/RotateFlareHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game
{

void RotateFlareHolder::Update()
{
    const float dt = engine::Time::DeltaTime();
    engine::Transform& self = GetTransform();
    // The order of the three turns counts, since rotations about different axes do not commute.
    self.Rotate({0.0f, -60.0f * dt, 0.0f});
    self.Rotate({-30.0f * dt, 0.0f, 0.0f});
    self.Rotate({0.0f, 0.0f, -12.0f * dt});
}

} // namespace game
