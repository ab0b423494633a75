#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game
{

/// Depth parallax: each frame shifts every background by the camera's horizontal movement times the
/// background's depth at start, eased by `smoothing` × frame time (at most all of it). Positive depths
/// follow the camera, negative ones move against it; a shift the easing leaves out is not made up later.
class Parallaxing : public engine::Component
{
public:
    std::vector<engine::Ref<engine::GameObject>> backgrounds;
    /// Minus each background's world z at start.
    std::vector<float> parallaxScales;
    /// Easing rate, per second.
    float smoothing = 1.0f;
    /// The scene's main camera, taken at creation.
    engine::Ref<engine::GameObject> cam;
    engine::Vector3 previousCamPos;

    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace game
