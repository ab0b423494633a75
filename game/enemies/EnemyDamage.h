#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/SimpleCameraShakeInVistacam.h"
#include "game/player/ITakeDamage.h"

#include <cstdint>
#include <string>

namespace game
{

/// A monster's hit points, hit reaction (effect, hurt sound, white flash), death (effect, drop, sound,
/// camera shake, removal) and the damage its body does to the player by touch, one point per cool-down.
///
/// Only the sword and the spell finish a monster off: other sources can take its hit points to zero or
/// below, and it stays in play until the next sword or spell hit. The drop is rolled at start.
class EnemyDamage : public engine::Component, public ITakeDamage
{
public:
    /// Current hit points; every hit lowers them, nothing raises them, no clamp.
    int32_t EnemyHealth = 5;
    /// Cool-down of the contact damage, seconds; fixed, not offered to the designer.
    float damageTimeout = 2.0f;
    /// False while the contact-damage cool-down runs (gates the damage dealt, not taken).
    bool canTakeDamage = true;
    /// Spawned at the monster on every hit, removed 0.25 s later.
    engine::PrefabRef HiteffectFX;
    engine::Ref<engine::GameObject> HitEffectFXInstantitaed;
    /// Spawned at the monster with its rotation when it dies, removed 0.3 s later.
    engine::PrefabRef DieFX1;
    engine::Ref<engine::GameObject> DieFX1Instantiated;
    bool FlashActive = false;
    /// Length of the white flash after a hit, seconds.
    float flashLength = 0.0f;
    /// Flash time left, seconds.
    float flashCounter = 0.0f;
    /// The sprite renderer on the monster's own object, taken at start.
    engine::Ref<engine::SpriteRenderer> EnemySprite;
    /// Drops: roll 1 spawns `coin`; roll 2 `coin` then `coin1`; roll 3 `Heart`. Unset templates drop nothing.
    engine::PrefabRef coin;
    engine::PrefabRef coin1;
    engine::PrefabRef Heart;
    /// Where drops appear; the monster's own position when unset.
    engine::Ref<engine::GameObject> CoinSpawnPoint;
    /// Found on `CameraShake` at start; receives the shake request at zero hit points.
    engine::Ref<SimpleCameraShakeInVistacam> simpleCameraShakeInVistacam;
    engine::Ref<engine::GameObject> CameraShake;
    engine::MaterialRef whiteMaterial;
    engine::MaterialRef DefaultMaterial;
    engine::AudioClipRef EnemyHurtSFX;
    engine::AudioClipRef EnemyDieSFX;
    /// The drop roll, 1..3, made at start (0 before).
    int32_t RandNumber = 0;

    void Start() override;
    /// The flash.
    void Update() override;
    /// Contact damage: hurts a "Player"-tagged object by 1 with source "Enemy", then cools down.
    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// Hit effect, flash, hit points, hurt sound, then the death test for `layerName`.
    void TakeDamage(int damage, std::string layerName) override;

private:
    void DestroythisGameObject(const std::string& layerName);
    void CoinSpawner();
    void ShowMaterial(const engine::MaterialRef& material);

    // A second killing hit before the end-of-frame removal (a monster with two colliders in one sword
    // stroke) must not die, and drop, twice.
    bool m_dying = false;
};

} // namespace game
