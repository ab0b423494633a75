#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Spins its object about the axis out of the play plane at 50 x `speed` degrees per second of scaled
/// time (a positive angle); it hurts nothing itself.
class SpikeRotator : public engine::Component
{
public:
    /// Spin factor.
    float speed = 10.0f;

    void Update() override;
};

} // namespace game
