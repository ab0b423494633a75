#include "game/hazards/SpikeRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game
{

void SpikeRotator::Update()
{
    GetTransform().Rotate({0.0f, 0.0f, engine::Time::DeltaTime() * 50.0f * speed});
}

} // namespace game
