#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/IGainHealth.h"
#include "game/player/ITakeDamage.h"

#include <cstdint>
#include <string>

namespace game
{

/// The hero's hit points (kept game-wide in Helthval), the hearts display, the hurt blink and the death
/// prompt. The hero has no invulnerability of its own: each source spaces its hits with its own cool-down.
class Health : public engine::Component, public ITakeDamage, public IGainHealth
{
public:
    static inline int32_t Helthval = 3;
    static inline bool isPlayerDie = false;
    static inline bool isinvulnerable = false;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> image1;
    engine::Ref<engine::Image> image2;
    engine::Ref<engine::Image> image3;
    engine::Ref<engine::Image> EmptyHeart4;
    bool FlashActive = false;
    float flashLength = 0.0f;
    float flashCounter = 0.0f;
    engine::Ref<engine::SpriteRenderer> PlayerSprite;
    engine::Ref<engine::Animator> animator;
    bool canTakeDamage = false;
    float damageTimeout = 2.0f;
    engine::PrefabRef PlayerHitFX;
    engine::Ref<engine::GameObject> PlayerHitFXInstantiated;
    engine::MaterialRef RedMat;
    engine::MaterialRef DefaultMat;
    engine::Ref<engine::GameObject> RevivePrompt;
    engine::AudioClipRef playerHurtSound;

    void TakeDamage(int damage, std::string layerName) override;
    void GainHealth(int Gain) override;

    void Start() override;
    void Update() override;

private:
    void HitFX();
    void HealthResetter();
    void HealthImageSetter();
    void HealthCheck();
};

} // namespace game
