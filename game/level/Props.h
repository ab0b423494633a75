#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "game/player/ITakeDamage.h"

#include <cstdint>
#include <string>

namespace game
{

/// Breakable scenery (crate, barrel, pot). Every hit shows a hit effect; sword hits knock with one of two
/// sounds chosen at start; at zero hit points it leaves the pickup chosen at start and is removed.
///
/// Removal waits for the end of the frame, so a second collider in the same sword stroke can hit it
/// again after it broke: it still shows the hit, but it never leaves a second pickup. A prop missing its
/// effect, its drop or its drop point says so once and takes no more hits.
class Props : public engine::Component, public ITakeDamage
{
public:
    int32_t Health = 1;
    /// Where the pickup appears.
    engine::Ref<engine::GameObject> CoinSpawnPoint;
    /// The pickup for drop choice 0, 1 and 2.
    engine::PrefabRef Coin;
    engine::PrefabRef Coin1;
    engine::PrefabRef MagicPortion;
    /// Drop choice 0..2 and sound choice 0..1, drawn at start.
    int32_t randomNumber = 0;
    int32_t randomNumberAudio = 0;
    /// Spawned on every hit, removed 0.8 s later.
    engine::PrefabRef PropsHitFX2;
    engine::Ref<engine::GameObject> PropsHitFX1Instantiated2;
    engine::AudioClipRef SoundFX1;
    engine::AudioClipRef SoundSFX2;

    void Start() override;
    void TakeDamage(int damage, std::string layerName) override;
    void DestroyGameObject(const std::string& layerName);

private:
    bool m_broken = false;
};

} // namespace game
