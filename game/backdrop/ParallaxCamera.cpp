#include "game/backdrop/ParallaxCamera.h"

#include "engine/core/GameObject.h"

namespace game
{

void ParallaxCamera::Start()
{
    oldPosition = GetTransform().GetPosition().x;
}

void ParallaxCamera::Update()
{
    const float x = GetTransform().GetPosition().x;
    if (x == oldPosition)
    {
        return;
    }
    const float delta = oldPosition - x;
    // A subscriber may subscribe another while it runs; walk by index so growth is safe.
    for (size_t i = 0; i < onCameraTranslate.size(); ++i)
    {
        ParallaxCameraDelegate call = onCameraTranslate[i];
        call(delta);
    }
    oldPosition = x;
}

} // namespace game
