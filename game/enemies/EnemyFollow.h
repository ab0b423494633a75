#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// Moves its object straight at the player, in the plane, while the player is strictly closer than the
/// chase radius. It does not turn the object; facing comes from the flip or patrol components.
class EnemyFollow : public engine::Component
{
public:
    /// Chase speed, world units per second.
    float speed = 0.0f;
    /// The object tagged "Player", found at start.
    engine::Ref<engine::GameObject> target;
    /// Chase radius, world units.
    float stoppingDistance = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace game
