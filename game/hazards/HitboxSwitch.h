#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// Lets an animation switch a hurting region on and off: its events call HitboxOn on the frames where a
/// weapon swings or a flame burns, and HitboxOff where it stops. The region is a child object with the
/// trigger collider (and the hurting component, for weapons); it starts switched off in the prefab.
class HitboxSwitch : public engine::Component
{
public:
    /// The object whose activity is switched.
    engine::Ref<engine::GameObject> hitbox;

    void HitboxOn();
    void HitboxOff();
    /// A monster or trap that stops animating half-way through must not leave its region live.
    void OnDisable() override;

private:
    void Switch(bool on);
    MissingReference m_missing;
};

} // namespace game
