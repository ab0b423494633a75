#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine
{

class CameraNoise;
class ComponentRegistry;

/// A camera position the real camera takes while this one is live: the enabled virtual camera with the
/// highest priority, the most recently enabled one among equals. Data name "VirtualCamera"; designer
/// fields "priority", "orthographicSize" (the lens: half the view height, world units), "follow" (an
/// object to stand on, optional) and "followOffset" (added to the followed object's position).
/// Following is rigid, without damping.
class VirtualCamera : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    GameObject* GetFollow() const { return m_follow.Get(); }
    void SetFollow(GameObject* target) { m_follow = target; }
    Vector3 GetFollowOffset() const { return m_followOffset; }
    void SetFollowOffset(Vector3 offset) { m_followOffset = offset; }

    /// The noise stage on the same object, or null.
    CameraNoise* GetNoise() const;

    /// Moves onto the followed object (plus offset) when there is one. Called by the camera system.
    void UpdatePosition();

    /// Increases each time a virtual camera is enabled; the later one wins a priority tie.
    uint64_t GetActivationStamp() const { return m_activationStamp; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    float m_orthographicSize = 5.0f;
    Ref<GameObject> m_follow;
    Vector3 m_followOffset{0.0f, 0.0f, -10.0f};
    uint64_t m_activationStamp = 0;
};

} // namespace engine
