/*
 * Registers the camera's data fields, enrols it with the camera system while it is enabled, and
 * converts between world units and logical pixels. The view box and both conversions start from
 * GetViewPosition, so all three include the shake and agree with each other.
 */
#include "engine/render/Camera.h"

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/CameraSystem.h"

namespace engine
{

void Camera::Register(ComponentRegistry& registry)
{
    registry.Register<Camera>("Camera")
        .FieldWith("orthographicSize", "float",
                   [](Camera& c, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<float>::Read(v, c.m_orthographicSize, ctx, "orthographicSize");
                       // Written as a negated comparison so that NaN fails too; a size of 0 would
                       // make PixelsPerUnit divide by zero.
                       if (!(c.m_orthographicSize > 0.0f))
                       {
                           ctx.Fail("orthographicSize", "must be above 0");
                       }
                   })
        .Field("backgroundColor", &Camera::m_backgroundColor);
}

Camera* Camera::Main()
{
    App* app = App::TryInstance();
    CameraSystem* system = app != nullptr ? app->Get<CameraSystem>() : nullptr;
    return system != nullptr ? system->GetMainCamera() : nullptr;
}

void Camera::OnEnable()
{
    if (CameraSystem* s = App::Instance().Get<CameraSystem>())
    {
        s->Add(*this);
    }
}

void Camera::OnDisable()
{
    if (CameraSystem* s = App::Instance().Get<CameraSystem>())
    {
        s->Remove(*this);
    }
}

Vector2 Camera::GetViewPosition() const
{
    return GetTransform().GetPosition().XY() + m_shakeOffset;
}

Aabb2D Camera::GetViewBounds() const
{
    const Vector2 c = GetViewPosition();
    // At 640 × 360 and size 5 there are 36 pixels per unit, so the half extents are about 8.89 ×
    // 5.
    const Vector2 half = m_logicalSize * (0.5f / PixelsPerUnit());
    return {c - half, c + half};
}

Vector2 Camera::WorldToScreen(Vector2 world) const
{
    const Vector2 d = (world - GetViewPosition()) * PixelsPerUnit();
    // World y points up and screen y down, hence the minus: one unit right of and above the centre
    // gives (356, 144) at 36 pixels per unit.
    return {m_logicalSize.x * 0.5f + d.x, m_logicalSize.y * 0.5f - d.y};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const
{
    const float ppu = PixelsPerUnit();
    const Vector2 c = GetViewPosition();
    return {c.x + (screen.x - m_logicalSize.x * 0.5f) / ppu, c.y - (screen.y - m_logicalSize.y * 0.5f) / ppu};
}

} // namespace engine
