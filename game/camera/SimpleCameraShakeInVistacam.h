#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"

namespace game
{

/// Shakes the view through the virtual camera's noise stage while a shake is requested: requesters set
/// isEnemyDie; each request shakes for about twice ShakeDuration.
class SimpleCameraShakeInVistacam : public engine::Component
{
public:
    float ShakeDuration = 0.3f;
    float ShakeAmplitude = 1.2f;
    float ShakeFrequency = 2.0f;
    float ShakeElapsedTime = 0.0f;
    bool isEnemyDie = false;
    engine::Ref<engine::VirtualCamera> VirtualCamera;
    engine::Ref<engine::CameraNoise> virtualCameraNoise;

    void Start() override;
    void Update() override;

private:
    engine::Routine Timer();
};

/// The requester's side of a camera shake: a designer field naming the object that carries the shake
/// component, looked up once at start.
struct CameraShakeRequester
{
    /// Looks the shake component up on `cameraShake` (nothing when it is unset).
    static engine::Ref<SimpleCameraShakeInVistacam> Find(const engine::Ref<engine::GameObject>& cameraShake);
    /// Sets the request flag; the shake component clears it.
    static void Request(const engine::Ref<SimpleCameraShakeInVistacam>& shake);
};

} // namespace game
