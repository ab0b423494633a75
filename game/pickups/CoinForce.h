#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>

namespace game
{

/// Throws a dropped coin up and sideways once, when it starts. The throw scales with the frame time of
/// that first frame.
class CoinForce : public engine::Component
{
public:
    engine::Ref<engine::Rigidbody2D> rb;
    /// Upward part of the throw, before it is scaled by the frame time.
    float CoinJumpForce = 0.0f;
    /// Sideways roll, -2 to 1, made at creation.
    int32_t ranNum = 0;

    void Awake() override;
    void Start() override;
};

} // namespace game
