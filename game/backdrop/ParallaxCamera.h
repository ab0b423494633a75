#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace game
{

/// On the camera: reports every horizontal camera movement to its subscribers as `deltaMovement` =
/// old x - new x, so a camera moving right reports a negative number. A camera that stands still
/// reports nothing.
class ParallaxCamera : public engine::Component
{
public:
    using ParallaxCameraDelegate = std::function<void(float deltaMovement)>;

    /// Called in subscription order; subscribers stay for the life of the camera.
    std::vector<ParallaxCameraDelegate> onCameraTranslate;
    /// The camera's world x when last reported.
    float oldPosition = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace game
