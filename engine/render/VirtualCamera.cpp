#include "engine/render/VirtualCamera.h"

#include "engine/core/App.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraSystem.h"

namespace engine
{

void VirtualCamera::Register(ComponentRegistry& registry)
{
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::m_priority)
        .FieldWith("orthographicSize", "float",
                   [](VirtualCamera& c, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<float>::Read(v, c.m_orthographicSize, ctx, "orthographicSize");
                       if (!(c.m_orthographicSize > 0.0f))
                       {
                           ctx.Fail("orthographicSize", "must be above 0");
                       }
                   })
        .Field("follow", &VirtualCamera::m_follow)
        .Field("followOffset", &VirtualCamera::m_followOffset);
}

CameraNoise* VirtualCamera::GetNoise() const
{
    return GetComponent<CameraNoise>();
}

void VirtualCamera::UpdatePosition()
{
    if (GameObject* target = m_follow.Get())
    {
        GetTransform().SetPosition(target->GetTransform().GetPosition() + m_followOffset);
    }
}

void VirtualCamera::OnEnable()
{
    if (CameraSystem* s = App::Instance().Get<CameraSystem>())
    {
        m_activationStamp = s->NextActivationStamp();
        s->Add(*this);
    }
}

void VirtualCamera::OnDisable()
{
    if (CameraSystem* s = App::Instance().Get<CameraSystem>())
    {
        s->Remove(*this);
    }
}

} // namespace engine
