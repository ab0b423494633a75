/*
 * Binds data names to the public members of the camera components, so that their settings can come
 * from data instead of code.
 */
#include "game/camera/CameraComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CamMoveInfinite.h"
#include "game/camera/SimpleCameraShakeInVistacam.h"

namespace game
{

void RegisterCameraComponents(engine::ComponentRegistry& registry)
{
    registry.Register<CamFollow>("CamFollow")
        .RequiredField("Player", &CamFollow::Player)
        .Field("offset", &CamFollow::offset);
    registry.Register<CamMoveInfinite>("CamMoveInfinite").Field("speed", &CamMoveInfinite::speed);
    using S = SimpleCameraShakeInVistacam;
    // ShakeElapsedTime, isEnemyDie and virtualCameraNoise are not offered as fields: they are
    // running state, set by the component itself or by a requester.
    registry.Register<S>("SimpleCameraShakeInVistacam")
        .Field("ShakeDuration", &S::ShakeDuration)
        .Field("ShakeAmplitude", &S::ShakeAmplitude)
        .Field("ShakeFrequency", &S::ShakeFrequency)
        .Field("VirtualCamera", &S::VirtualCamera);
}

} // namespace game
