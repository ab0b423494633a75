/*
 * Fires one bullet per animation event and keeps no timer of its own, so the animation sets the
 * rate. Start puts the clip on the audio source, and ShootingTime plays it after placing the
 * bullet.
 */
#include "game/hazards/ShootingTrap.h"

#include "engine/core/GameObject.h"
#include "engine/data/ProjectSettings.h"
#include "game/state/SaveKeys.h"

namespace game
{

void ShootingTrap::Start()
{
    if (!m_missing.Check(*this, bool(audioSource), "audioSource"))
    {
        audioSource->SetClip(CannonShootSFX);
    }
}

void ShootingTrap::ShootingTime()
{
    const engine::GameObject* muzzle = shootPoint.Get();
    if (m_missing.Check(*this, muzzle != nullptr, "shootPoint") ||
        m_missing.Check(*this, ShootingTrapBullet != nullptr, "ShootingTrapBullet"))
    {
        return;
    }
    const engine::Transform& at = muzzle->GetTransform();
    engine::GameObject& bullet = engine::Instantiate(*ShootingTrapBullet, at.GetPosition(), at.GetRotation());
    // A negative index means the project has no layer of that name; the bullet then keeps its
    // template's layer.
    if (const int layer = engine::LayerMask::NameToLayer("Poision"); layer >= 0)
    {
        bullet.SetLayer(layer);
    }
    if (SaveKeys::SoundEffectsOn() && !m_missing.Check(*this, bool(audioSource), "audioSource") &&
        !m_missing.Check(*this, CannonShootSFX != nullptr, "CannonShootSFX"))
    {
        audioSource->Play();
    }
}

} // namespace game
