#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game
{

/// A platform that travels along +x while the hero touches it, carrying the hero as its child, and
/// stops where it is when the hero leaves. It never goes back.
///
/// The rider is let go when it steps off, and also when the platform is switched off, so a hero never
/// stays glued to a platform that no longer reports the contact's end.
class MoveOnTouch : public engine::Component
{
public:
    /// Travel per second; set to (1, 0, 0) at start whatever the scene says.
    engine::Vector3 velocity{1.0f, 0.0f, 0.0f};
    /// True while the hero touches the platform.
    bool isMoving = false;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnDisable() override;

private:
    void LetGo();

    engine::Ref<engine::GameObject> m_rider;
};

} // namespace game
