/*
 * Turns a button press into a spell across two update rates. Update latches the press in Cast and
 * redraws the charge icons; FixedUpdate serves the latch and then clears it.
 * MagicPortion::SpellCount is the shared charge count that both sides read, and CanCast blocks
 * casting while the cool-down routine runs.
 */
#include "game/player/BulletInstan.h"
#include "game/player/HeroControls.h"

#include "engine/core/GameObject.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "game/player/MagicPortion.h"
#include "game/state/Purchases.h"

namespace game
{

namespace
{
constexpr int kPlayerLayer = 8;
constexpr int kPotionLayer = 15;

void Show(const engine::Ref<engine::Image>& icon, bool shown)
{
    if (engine::Image* i = icon.Get())
    {
        i->SetEnabled(shown);
    }
}

void PotionsCollide(bool collide)
{
    // The engine call takes an ignore flag, hence the inversion. It applies to the two whole
    // layers, not to one potion.
    engine::Physics2D::IgnoreLayerCollision(kPlayerLayer, kPotionLayer, !collide);
}
} // namespace

void BulletInstan::Update()
{
    HandleInput();
    SpellImage();
}

void BulletInstan::FixedUpdate()
{
    HandleShoot();
    // Cleared whether or not a spell left, so a press made during the cool-down or without charges
    // is dropped instead of firing later.
    Cast = false;
}

void BulletInstan::ResetAll()
{
    Cast = false;
}

void BulletInstan::HandleInput()
{
    if (HeroControlsLive() && m_fire2.Down() && Purchases::isSpellEnabled)
    {
        Cast = true;
    }
}

void BulletInstan::HandleShoot()
{
    if (CanCast && Cast && MagicPortion::SpellCount > 0)
    {
        --MagicPortion::SpellCount;
        if (animator)
        {
            m_spellParam.SetBool(*animator, true);
        }
        // Without a fire point the spell leaves from the hero itself rather than not at all.
        const engine::Transform& from = FirePoint ? FirePoint->GetTransform() : GetTransform();
        if (engine::GameObject* spell = engine::Instantiate(Bullet, from.GetPosition(), from.GetRotation()))
        {
            // A negative index means the project has no such layer; the projectile then keeps the
            // layer it was created with.
            if (int layer = engine::LayerMask::NameToLayer("Spell"); layer >= 0)
            {
                spell->SetLayer(layer);
            }
        }
        StartRoutine(Timer());
    }
    // Runs in a step with no pending press, so the parameter set by a cast stays true until at
    // least the following step.
    if (!Cast && animator)
    {
        m_spellParam.SetBool(*animator, false);
    }
}

engine::Routine BulletInstan::Timer()
{
    CanCast = false;
    co_await engine::WaitSeconds(castTime);
    CanCast = true;
}

void BulletInstan::SpellImage()
{
    if (!Purchases::isSpellEnabled)
    {
        PotionsCollide(false);
        return;
    }
    const int32_t count = MagicPortion::SpellCount;
    if (!Purchases::isExtraSpellPurchases)
    {
        // A count outside the row leaves icons and collision as they were last set. Within it, a
        // count of 2 shows image and image1, hides image2 and lets potions collide, as 2 < 3.
        if (count < 0 || count > 3)
        {
            return;
        }
        Show(image, count >= 1);
        Show(image1, count >= 2);
        Show(image2, count >= 3);
        PotionsCollide(count < 3);
        return;
    }
    if (count < 0 || count > 4)
    {
        return;
    }
    Show(SpellBG4, true);
    Show(image, count >= 1);
    Show(image1, count >= 2);
    Show(image2, count >= 3);
    Show(image3, count >= 4);
    PotionsCollide(count < 4);
}

} // namespace game
