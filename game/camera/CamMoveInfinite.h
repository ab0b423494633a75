#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Slides its object along its own right direction at a constant speed, for ever.
class CamMoveInfinite : public engine::Component
{
public:
    float speed = 0.0f;
    void Update() override;
};

} // namespace game
