#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// Lets an animation switch a hurting region on and off: its events call HitboxOn on the frames where a
/// weapon swings or a flame burns, and HitboxOff where it stops. The region is a trigger collider, on a
/// child object for weapons (beside the hurting component); it starts disabled in the prefab. Only the
/// collider is switched, never its object, so the hurting component's cool-down keeps running between
/// swings (deactivating an object would end it half-way and leave the weapon harmless for good).
class HitboxSwitch : public engine::Component
{
public:
    /// The trigger collider that is switched.
    engine::Ref<engine::Collider2D> hitbox;

    void HitboxOn();
    void HitboxOff();
    /// A monster or trap that stops animating half-way through must not leave its region live.
    void OnDisable() override;

private:
    void Switch(bool on);
    MissingReference m_missing;
};

} // namespace game
