#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game
{

/// Pins its object to the player at a fixed offset, once per fixed step, with no smoothing.
class CamFollow : public engine::Component
{
public:
    engine::Ref<engine::GameObject> Player;
    engine::Vector3 offset;
    engine::Vector3 playerpos;

    void FixedUpdate() override;
};

} // namespace game
