#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// A cannon: on each shot event of its animation (ShootingTime) it fires a copy of its bullet template
/// from the muzzle, facing the muzzle's way, on the layer "Poision", with its shot sound.
class ShootingTrap : public engine::Component
{
public:
    /// Muzzle: where bullets appear and which way they face.
    engine::Ref<engine::GameObject> shootPoint;
    /// The bullet template (carries a ShootingTrapBullet).
    engine::PrefabRef ShootingTrapBullet;
    engine::AudioClipRef CannonShootSFX;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    /// Fires one bullet; bound to the event of the cannon's animation.
    void ShootingTime();

private:
    MissingReference m_missing;
};

} // namespace game
