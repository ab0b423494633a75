#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace engine
{
class Collider2D;
class Component;
} // namespace engine

namespace game
{

class ITakeDamage;

/// The one way traps, monster bodies and monster weapons hurt the player by touch. The cool-down belongs
/// to the hurting component (its `canTakeDamage` and `damageTimeout` fields), never to the player, so two
/// hurting things touching the player hurt independently.
struct ContactDamage
{
    /// Given the other party of a contact: when `canTakeDamage` is true and the other collider's object is
    /// tagged "Player", calls TakeDamage(1, `source`) on that object's damage contract (if it has one) and
    /// starts the cool-down on `owner`. The cool-down starts even when the player cannot take damage.
    /// Returns true when the cool-down was started. `canTakeDamage` is false before this returns, so later
    /// reports of the same physics step see it.
    static bool Apply(engine::Component& owner, engine::Collider2D& other, bool& canTakeDamage,
                      float damageTimeout, const std::string& source);

    /// The same gate and cool-down, but the point goes to `receiver`, found beforehand (a weapon hurts the
    /// player it looked up, whichever of the player's colliders it touched). A null `receiver` skips the
    /// damage; the cool-down still starts.
    static bool ApplyTo(engine::Component& owner, engine::Collider2D& other, ITakeDamage* receiver,
                        bool& canTakeDamage, float damageTimeout, const std::string& source);

    /// The cool-down routine: clears `canTakeDamage` at once and sets it again after `damageTimeout`
    /// seconds of scaled time. `canTakeDamage` must be a member of the component that owns the routine.
    static engine::Routine CoolDown(bool& canTakeDamage, float damageTimeout);

private:
    static bool Hurt(engine::Component& owner, engine::Collider2D& other, ITakeDamage* receiver,
                     bool lookOnVictim, bool& canTakeDamage, float damageTimeout, const std::string& source);
};

} // namespace game
