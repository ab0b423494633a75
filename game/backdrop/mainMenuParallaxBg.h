#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// An endless backdrop strip: follows the camera by `parallaxEffect` of its x and jumps one sprite width
/// ahead (or back) once the camera has passed the strip's current tile; the copies on either side that
/// hide the jump are children or neighbours laid out in the scene.
class mainMenuParallaxBg : public engine::Component
{
public:
    /// World width of the object's own sprite, measured at start.
    float length = 0.0f;
    /// The x of the strip's current tile.
    float startpos = 0.0f;
    engine::Ref<engine::GameObject> cam;
    /// Share of the camera's x the strip follows.
    float parallaxEffect = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace game
