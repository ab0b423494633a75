/*
 * Places the strip from the camera's x each frame and moves its base, startpos, by one sprite
 * width when the camera gets too far from it.
 */
#include "game/backdrop/mainMenuParallaxBg.h"

#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

void mainMenuParallaxBg::Start()
{
    startpos = GetTransform().GetPosition().x;
    if (const auto* sprite = GetComponent<engine::SpriteRenderer>())
    {
        length = sprite->GetBounds().Size().x;
    }
}

void mainMenuParallaxBg::Update()
{
    if (!engine::RequiredReferencesSet(*this))
    {
        return;
    }
    const float c = cam->GetTransform().GetPosition().x;
    // The camera's x less the strip's own shift: at c = 30 and effect 0.5, temp and dist are both
    // 15, so with length 10 startpos goes from 0 to 10.
    const float temp = c * (1.0f - parallaxEffect);
    const float dist = c * parallaxEffect;
    engine::Transform& self = GetTransform();
    const engine::Vector3 p = self.GetPosition();
    self.SetPosition({startpos + dist, p.y, p.z});
    // The position is already set above, so a jump shows on the next frame, at most one width per
    // frame.
    if (temp > startpos + length)
    {
        startpos += length;
    }
    else if (temp < startpos - length)
    {
        startpos -= length;
    }
}

} // namespace game
