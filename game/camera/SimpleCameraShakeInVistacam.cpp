/*
 * Turns a request flag into a timed rise of the camera's noise gains. While the flag is up, Update
 * starts Timer, which refills the countdown and later clears the flag; Update also spends the
 * countdown and writes the gains. Other components reach the flag through CameraShakeRequester.
 */
#include "game/camera/SimpleCameraShakeInVistacam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game
{

void SimpleCameraShakeInVistacam::Start()
{
    if (engine::VirtualCamera* cam = VirtualCamera.Get())
    {
        virtualCameraNoise = cam->GetNoise();
    }
}

void SimpleCameraShakeInVistacam::Update()
{
    if (isEnemyDie)
    {
        // Runs on every frame the flag is up, so the countdown keeps being refilled. With a
        // ShakeDuration of 0.3, refilling lasts about 0.3 s and the last countdown about 0.3 s
        // more.
        StartRoutine(Timer());
    }
    engine::CameraNoise* noise = virtualCameraNoise.Get();
    if (!VirtualCamera || noise == nullptr)
    {
        return;
    }
    if (ShakeElapsedTime > 0.0f)
    {
        noise->m_AmplitudeGain = ShakeAmplitude;
        noise->m_FrequencyGain = ShakeFrequency;
        ShakeElapsedTime -= engine::Time::DeltaTime();
    }
    else
    {
        // Zero amplitude alone ends the shake; the frequency gain keeps its last value.
        noise->m_AmplitudeGain = 0.0f;
        ShakeElapsedTime = 0.0f;
    }
}

engine::Routine SimpleCameraShakeInVistacam::Timer()
{
    ShakeElapsedTime = ShakeDuration;
    co_await engine::WaitSeconds(ShakeDuration);
    isEnemyDie = false;
}

engine::Ref<SimpleCameraShakeInVistacam>
CameraShakeRequester::Find(const engine::Ref<engine::GameObject>& cameraShake)
{
    engine::GameObject* holder = cameraShake.Get();
    return holder ? holder->GetComponent<SimpleCameraShakeInVistacam>() : nullptr;
}

void CameraShakeRequester::Request(const engine::Ref<SimpleCameraShakeInVistacam>& shake)
{
    if (SimpleCameraShakeInVistacam* s = shake.Get())
    {
        s->isEnemyDie = true;
    }
}

} // namespace game
