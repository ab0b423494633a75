#pragma once

#include "engine/core/App.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Camera;
class VirtualCamera;

/// Places the main camera on the live virtual camera once a frame, in the animation step (after the
/// per-frame hooks and routines that set shake gains, before the late hooks and drawing): the virtual
/// camera follows its target, the camera takes its position and lens, and the noise stage advances
/// and gives the camera its shake offset. Without a live virtual camera the camera is left alone and
/// does not shake.
class CameraSystem : public AppSystem
{
public:
    void Animate(App& app, float deltaTime) override;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera, or null.
    Camera* GetMainCamera() const;
    /// The enabled virtual camera with the highest priority (latest enabled among equals), or null.
    VirtualCamera* GetLiveVirtualCamera() const;

    /// Cameras and virtual cameras enrol themselves while enabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    uint64_t NextActivationStamp() { return ++m_stamp; }

private:
    std::vector<Ref<Camera>> m_cameras;
    std::vector<Ref<VirtualCamera>> m_virtualCameras;
    uint64_t m_stamp = 0;
};

} // namespace engine
