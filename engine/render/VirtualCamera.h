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
/// object to stand on, optional), "followOffset" (added to the followed object's position), "lookAhead"
/// (world units, >= 0, default 0: how far the view leads the way this camera travels), "lookAheadRate"
/// (per second, > 0: how fast the lead eases across when the direction turns) and "lookAheadSpeed" (world
/// units per second: slower travel keeps the lead it has, so stopping does not swing the view back);
/// "deadZoneUp" and "deadZoneDown" (world units, >= 0, default 0): how far this object may rise above or
/// drop below the view's height before the view moves with it, so a jump does not drag the ground out of
/// sight; "recentreRate" (per second, >= 0): how fast the view eases back onto this object's height
/// inside that band. Following is rigid, without damping; only the framing eases.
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

    float GetLookAhead() const { return m_lookAhead; }
    void SetLookAhead(float units) { m_lookAhead = units; }

    /// Moves the framing on by `deltaTime` seconds from how far this object travelled since the last
    /// call, and returns it: the shift, world units, that the camera adds to this object's position (the
    /// lead across, the dead-zone lag up and down). A zero `deltaTime` (a paused game) leaves it as it
    /// is. Called by the camera system once a frame.
    Vector2 AdvanceFraming(float deltaTime);
    /// The shift as last advanced, world units.
    Vector2 GetFraming() const { return {m_lead, m_viewY - m_lastY}; }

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
    float m_lookAhead = 0.0f;
    float m_lookAheadRate = 3.0f;
    float m_lookAheadSpeed = 1.0f;
    float m_lead = 0.0f;
    float m_leadTarget = 0.0f;
    float m_deadZoneUp = 0.0f;
    float m_deadZoneDown = 0.0f;
    float m_recentreRate = 0.0f;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
    float m_viewY = 0.0f;
    bool m_framingStarted = false;
};

} // namespace engine
