#pragma once

#include "engine/core/Component.h"

namespace game
{

/// One backdrop layer under a ParallaxBackground: follows the camera's horizontal movement by its own
/// share, 1 fixed on screen, 0 fixed in the world.
class ParallaxLayer : public engine::Component
{
public:
    float parallaxFactor = 0.0f;

    /// `delta` as the camera reports it (old x - new x); shifts the layer's local x.
    void Move(float delta);
};

} // namespace game
