#include "game/hazards/HitboxSwitch.h"

#include "engine/core/GameObject.h"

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
    if (engine::GameObject* region = hitbox.Get())
    {
        region->SetActive(false);
    }
}

void HitboxSwitch::Switch(bool on)
{
    engine::GameObject* region = hitbox.Get();
    if (m_missing.Check(*this, region != nullptr, "hitbox"))
    {
        return;
    }
    region->SetActive(on);
}

} // namespace game
