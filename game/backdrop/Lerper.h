#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game
{

/// Moves its object back and forth between two world points on a triangle wave of the game clock, so
/// every such object swings in step.
class Lerper : public engine::Component
{
public:
    engine::Vector3 pointA{0.0f, 0.0f, 0.0f};
    engine::Vector3 pointB{1.0f, 1.0f, 1.0f};
    /// Seconds the wave takes to rise (and again to fall).
    float Speed = 2.0f;
    /// Scales the wave into the 0..1 range.
    float Multiplier = 0.5f;

    void Update() override;
};

} // namespace game
