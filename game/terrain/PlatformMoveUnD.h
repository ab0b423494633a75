#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace game
{

/// Bobs up and down on a sine of the game clock around its start height, so every bobbing platform of
/// the same speed moves in step; its depth is held at 0.
///
/// On an object with a kinematic Rigidbody2D the body is driven by velocity toward the curve, one fixed
/// step at a time, so a standing hero rides it by contact; without one the transform is set each frame.
class PlatformMoveUnD : public engine::Component
{
public:
    /// World x and y at start.
    engine::Vector2 startPosition;
    /// The position written last.
    engine::Vector2 newPosition;
    /// Angular rate of the sine, radians per second.
    float speed = 3.0f;
    /// Amplitude, world units.
    int32_t maxDistance = 1;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float HeightAt(double gameTime) const;

    bool m_useBody = false;
    double m_stepTime = 0.0; // the game time the body is steered toward, one fixed step ahead
};

} // namespace game
