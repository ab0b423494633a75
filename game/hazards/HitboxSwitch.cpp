/*
 * Turns one collider on or off through a shared Switch step, which warns when the reference is
 * unset.
 */
#include "game/hazards/HitboxSwitch.h"

namespace game
{

void HitboxSwitch::HitboxOn()
{
    Switch(true);
}

void HitboxSwitch::HitboxOff()
{
    Switch(false);
}

void HitboxSwitch::OnDisable()
{
    // A missing collider is passed over without a warning, as there is nothing to switch off.
    if (engine::Collider2D* region = hitbox.Get())
    {
        region->SetEnabled(false);
    }
}

void HitboxSwitch::Switch(bool on)
{
    engine::Collider2D* region = hitbox.Get();
    if (m_missing.Check(*this, region != nullptr, "hitbox"))
    {
        return;
    }
    region->SetEnabled(on);
}

} // namespace game
