/*
 * Start finds a ParallaxCamera, adds a callback to its subscriber list and collects the layers;
 * from then on each reported delta goes through Move to the layers that still exist. Children
 * added later are not moved until SetLayers runs again.
 */
#include "game/backdrop/ParallaxBackground.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <string>

namespace game
{

void ParallaxBackground::Start()
{
    if (!parallaxCamera)
    {
        if (engine::Camera* main = engine::Camera::Main())
        {
            parallaxCamera = main->GetComponent<ParallaxCamera>();
        }
    }
    if (parallaxCamera)
    {
        // The camera outlives no scene, but a backdrop may be destroyed before it: hold a weak handle.
        engine::Ref<ParallaxBackground> self = this;
        parallaxCamera->onCameraTranslate.push_back(
            [self](float delta)
            {
                if (ParallaxBackground* b = self.Get())
                {
                    b->Move(delta);
                }
            });
    }
    SetLayers();
}

void ParallaxBackground::SetLayers()
{
    // Cleared first, because a layer listed twice would be moved twice for each delta.
    parallaxLayers.clear();
    const std::vector<engine::Transform*>& children = GetTransform().GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
    {
        engine::GameObject& child = children[i]->GetGameObject();
        if (auto* layer = child.GetComponent<ParallaxLayer>())
        {
            // The index also counts children without a layer: if a plain child comes first, the
            // layer after it is named Layer-1.
            child.SetName("Layer-" + std::to_string(i));
            parallaxLayers.emplace_back(layer);
        }
    }
}

void ParallaxBackground::Move(float delta)
{
    for (const engine::Ref<ParallaxLayer>& layer : parallaxLayers)
    {
        if (ParallaxLayer* l = layer.Get())
        {
            l->Move(delta);
        }
    }
}

} // namespace game
