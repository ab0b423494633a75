#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/backdrop/ParallaxCamera.h"
#include "game/backdrop/ParallaxLayer.h"

#include <vector>

namespace game
{

/// A backdrop parent: subscribes to the camera's movement and passes it to the ParallaxLayer of each
/// direct child, renaming those children "Layer-N" by their place among all children.
///
/// Without a camera of its own it uses the main camera's ParallaxCamera; without either it only renames.
class ParallaxBackground : public engine::Component
{
public:
    engine::Ref<ParallaxCamera> parallaxCamera;
    /// The layers found among the direct children at start (or at the last SetLayers).
    std::vector<engine::Ref<ParallaxLayer>> parallaxLayers;

    void Start() override;
    void SetLayers();
    void Move(float delta);
};

} // namespace game
