/*
 * Faces the player by turning the whole object, not by mirroring a sprite: 0 degrees about the
 * vertical axis when the player is to the right, 180 when to the left.
 */
#include "game/enemies/SmallFireEnemyFlip.h"

#include "engine/core/GameObject.h"

namespace game
{

void SmallFireEnemyFlip::Update()
{
    const engine::GameObject* target = player.Get();
    if (m_missing.Check(*this, target != nullptr, "player"))
    {
        return;
    }
    engine::Transform& self = GetTransform();
    const float px = target->GetTransform().GetPosition().x;
    const float x = self.GetPosition().x;
    // Both tests are strict, so at equal x the last facing stays.
    if (px > x)
    {
        self.SetEulerAngles({0.0f, 0.0f, 0.0f});
    }
    else if (px < x)
    {
        self.SetEulerAngles({0.0f, 180.0f, 0.0f});
    }
}

} // namespace game
