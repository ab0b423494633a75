#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Image.h"
#include "game/player/HeroControls.h"

namespace game
{

/// The hero's spell: a "Fire2" press (once the ability is bought) is served in the next fixed step by
/// spending a charge and launching a projectile from FirePoint, then the cast cools down for castTime
/// seconds of game time. Also shows the charges as icons and, once the ability is owned, lets potions
/// reach the hero only when a charge is missing.
class BulletInstan : public engine::Component
{
public:
    /// Where the projectile leaves and which way it flies; a child of the hero, so it turns with it.
    engine::Ref<engine::GameObject> FirePoint;
    engine::PrefabRef Bullet;
    engine::Ref<engine::Animator> animator;
    /// Cool-down after a cast, seconds of game time.
    float castTime = 0.0f;
    /// A press waiting for the next fixed step.
    bool Cast = false;
    /// False while cooling down.
    bool CanCast = true;
    /// Charge icons 1 to 4, and the fourth slot's background (shown only with the extra charge).
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> image1;
    engine::Ref<engine::Image> image2;
    engine::Ref<engine::Image> image3;
    engine::Ref<engine::Image> SpellBG4;

    void Update() override;
    void FixedUpdate() override;
    /// Drops a pending cast; bound to nothing in code.
    void ResetAll();

private:
    void HandleInput();
    void HandleShoot();
    void SpellImage();
    engine::Routine Timer();

    // Read and cleared every frame or step: found once rather than by name on each call.
    engine::AnimatorParameter m_spellParam{"Spell"};
    HeroButton m_fire2{"Fire2"};
};

} // namespace game
