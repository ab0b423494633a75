#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game
{

/// Walks its object back and forth between two marker objects and turns it around at each: facing left
/// (a half turn about the vertical axis) while heading for `pointA`, right while heading for `pointB`.
///
/// The turn happens on the frame after the object arrived exactly at a marker's x as it was at start,
/// so a marker that moves after start (one parented to the monster, say) is never matched.
class ExPatrol : public engine::Component
{
public:
    /// Walked to while heading left.
    engine::Ref<engine::GameObject> pointA;
    /// Walked to while heading right.
    engine::Ref<engine::GameObject> pointB;
    /// Heading for `pointB` when true, for `pointA` when false.
    bool isRight = true;
    /// World units per second.
    float speed = 0.3f;
    /// (x of the marker at start, 0, 0).
    engine::Vector3 pointAPosition;
    engine::Vector3 pointBPosition;

    void Start() override;
    void Update() override;
};

} // namespace game
