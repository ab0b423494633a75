#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game
{

/// Travels straight between two marker objects, turning back on the frame after it stands exactly at
/// the height a marker had at start. Markers at the same height as each other make it shake in place.
///
/// On an object with a kinematic Rigidbody2D the same path is followed one fixed step at a time by
/// setting the body's velocity, so that a hero standing on it is carried by the contact instead of being
/// left behind by a teleport; without one the transform is moved each frame.
class MovingPlatFinal : public engine::Component
{
public:
    engine::Ref<engine::GameObject> pointA;
    engine::Ref<engine::GameObject> pointB;
    /// True while heading for `pointB`.
    bool isRight = true;
    /// World units per second.
    float speed = 0.3f;
    /// (0, world y of the marker at start, 0).
    engine::Vector3 pointAPosition;
    engine::Vector3 pointBPosition;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool HasMarkers();
    /// One move toward the current marker by at most `step`, then the height test on `probe`.
    engine::Vector3 Advance(engine::Vector3 from, float step);

    bool m_useBody = false;
    engine::Vector3 m_track; // where the body is meant to be after the current step
};

} // namespace game
