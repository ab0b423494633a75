/*
 * Scales each frame's step by the elapsed time, so the pace does not depend on the frame rate.
 */
#include "game/camera/CamMoveInfinite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game
{

void CamMoveInfinite::Update()
{
    GetTransform().Translate({speed * engine::Time::DeltaTime(), 0.0f, 0.0f});
}

} // namespace game
