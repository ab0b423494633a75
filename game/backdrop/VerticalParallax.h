#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// The vertical half of a parallax backdrop layer: follows `verticalFactor` of the camera's climb or
/// fall since the first frame it saw the camera, so a high jump or a long climb carries the far scenery
/// up more slowly than the ground. 1 keeps the layer fixed on screen, 0 fixed in the world. Only the
/// object's world y changes, so a horizontal parallax on the same object keeps working.
class VerticalParallax : public engine::Component
{
public:
    /// The camera to follow; the scene's main camera when left empty.
    engine::Ref<engine::GameObject> cam;
    /// Share of the camera's vertical movement the layer follows.
    float verticalFactor = 0.0f;

    void LateUpdate() override;

private:
    bool m_anchored = false;
    float m_camStartY = 0.0f;
    float m_startY = 0.0f;
};

} // namespace game
