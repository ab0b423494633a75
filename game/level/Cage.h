#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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

/// One of a level's three hidden cages. Its object name ("1", "2", "3") is its save key inside the level:
/// once broken it writes "Level" N "," name = 1 and never appears in that level again.
class Cage : public engine::Component, public ITakeDamage
{
public:
    static inline int32_t CageNumberHolder = 0;

    int32_t Cagehealth = 3;
    engine::Ref<engine::GameObject> CameraShake;
    float flashLength = 0.0f;
    engine::AudioClipRef CageHitSound;
    engine::Ref<SimpleCameraShakeInVistacam> simpleCameraShakeInVistacam;
    engine::Ref<engine::SpriteRenderer> CageSprite;
    engine::MaterialRef WhiteMaterial;
    engine::MaterialRef DefaultMaterial;
    bool FlashActive = false;
    float flashCounter = 0.0f;
    std::string gameObjectName;
    engine::Ref<engine::GameObject> gameObjectToDestroy;
    /// Ours: the burst of bars left where the cage broke (none leaves nothing).
    engine::PrefabRef BreakFX;

    void TakeDamage(int damage, std::string layerName) override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string FlagKey() const;
};

} // namespace game
