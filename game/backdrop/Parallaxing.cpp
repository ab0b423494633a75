/*
 * Start records the camera position and one scale per background; Update multiplies the camera's
 * step by that scale, applies the eased part and stores the camera position for the next frame.
 * parallaxScales matches backgrounds by index, so reordering one without the other gives
 * backgrounds the wrong depth.
 */
#include "game/backdrop/Parallaxing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/RequiredReferences.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace game
{

void Parallaxing::Awake()
{
    if (engine::Camera* main = engine::Camera::Main())
    {
        cam = &main->GetGameObject();
    }
}

void Parallaxing::Start()
{
    if (!cam)
    {
        // The camera may wake after this backdrop in the same load.
        Awake();
    }
    // Returning here leaves parallaxScales empty, so even if cam is set later, Update moves no
    // background.
    if (!engine::RequireReference(*this, bool(cam), "cam"))
    {
        return;
    }
    previousCamPos = cam->GetTransform().GetPosition();
    parallaxScales.assign(backgrounds.size(), 0.0f);
    bool allSet = true;
    for (size_t i = 0; i < backgrounds.size(); ++i)
    {
        if (const engine::GameObject* b = backgrounds[i].Get())
        {
            parallaxScales[i] = -b->GetTransform().GetPosition().z;
        }
        else
        {
            allSet = false;
        }
    }
    // Checked once after the loop with the result ignored: backgrounds that are set still move,
    // and Update skips the empty ones.
    engine::RequireReference(*this, allSet, "backgrounds");
}

void Parallaxing::Update()
{
    if (!engine::RequireReference(*this, bool(cam), "cam"))
    {
        return;
    }
    const engine::Vector3 camPos = cam->GetTransform().GetPosition();
    // With smoothing 1 and a frame of 0.02 s the fraction is 0.02; the upper limit stops a long
    // frame from overshooting the target.
    const float fraction = std::clamp(smoothing * engine::Time::DeltaTime(), 0.0f, 1.0f);
    for (size_t i = 0; i < backgrounds.size() && i < parallaxScales.size(); ++i)
    {
        engine::GameObject* b = backgrounds[i].Get();
        if (b == nullptr)
        {
            continue;
        }
        engine::Transform& t = b->GetTransform();
        const engine::Vector3 from = t.GetPosition();
        // If the camera moves right by 1 and the depth is 10, this is -1 * -10 = 10, a target 10
        // to the right.
        const float parallax = (previousCamPos.x - camPos.x) * parallaxScales[i];
        const engine::Vector3 target{from.x + parallax, from.y, from.z};
        t.SetPosition(from + (target - from) * fraction);
    }
    previousCamPos = camPos;
}

} // namespace game
