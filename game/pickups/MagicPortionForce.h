#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>

namespace game
{

/// Throws a dropped mana potion up and sideways once, when it starts, the same throw as a dropped coin's.
class MagicPortionForce : public engine::Component
{
public:
    engine::Ref<engine::Rigidbody2D> rb;
    /// Upward part of the throw, before it is scaled by the frame time.
    float PortionJumpForce = 0.0f;
    /// Sideways roll, -2 to 1, made at creation.
    int32_t ranNum = 0;

    void Awake() override;
    void Start() override;
};

} // namespace game
