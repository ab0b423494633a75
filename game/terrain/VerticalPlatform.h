#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PlatformEffector2D.h"

namespace game
{

/// A one-way platform the hero drops through by holding "down" while standing (not running) on it. The
/// platform stays passable until "Jump" is held during any fixed step, wherever the hero is.
///
/// Only a collider whose object is named "Player" starts the drop, whatever its tag.
class VerticalPlatform : public engine::Component
{
public:
    /// The one-way effect on this object, taken at start.
    engine::Ref<engine::PlatformEffector2D> platformEffector;
    /// The hero's animator: its layer-0 state gates the drop and it receives "Fall".
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void HandleOneWayPlatform();
};

} // namespace game
