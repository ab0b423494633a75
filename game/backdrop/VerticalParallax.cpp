#include "game/backdrop/VerticalParallax.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game
{

void VerticalParallax::LateUpdate()
{
    if (!cam)
    {
        if (engine::Camera* main = engine::Camera::Main())
        {
            cam = &main->GetGameObject();
        }
    }
    const engine::GameObject* camera = cam.Get();
    if (camera == nullptr)
    {
        return;
    }
    const float camY = camera->GetTransform().GetPosition().y;
    engine::Transform& self = GetTransform();
    engine::Vector3 p = self.GetPosition();
    // Anchored late in the first frame, once the camera has been put on its target: the layout a
    // designer sees is the one the level opens with, wherever the scene file left the camera rig.
    if (!m_anchored)
    {
        m_anchored = true;
        m_camStartY = camY;
        m_startY = p.y;
    }
    p.y = m_startY + verticalFactor * (camY - m_camStartY);
    self.SetPosition(p);
}

} // namespace game
