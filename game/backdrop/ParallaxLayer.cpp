/*
 * Applies one reported camera step to the layer's local x, adding to wherever it stands.
 */
#include "game/backdrop/ParallaxLayer.h"

#include "engine/core/GameObject.h"

namespace game
{

void ParallaxLayer::Move(float delta)
{
    engine::Transform& self = GetTransform();
    engine::Vector3 p = self.GetLocalPosition();
    // A camera moving right by 2 reports -2; with factor 0.5 the layer's x grows by 1.
    p.x -= parallaxFactor * delta;
    self.SetLocalPosition(p);
}

} // namespace game
