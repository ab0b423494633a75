/*
 * Plays the hero's spell from button press to impact in a stepped world, and checks the charges,
 * icons, sounds and layer collisions that go with it. All tests but the last start with Build,
 * which stores the upgrade keys, lets the Purchases object turn them into flags, and only then
 * creates the hero and his icons. CastNow and CoolDown then move time along, and results are read
 * from the static MagicPortion::SpellCount, from scene objects found by name and from the sound
 * recorder. Since a cast is requested in the per-frame step and served in a fixed step, the number
 * of frames between a press and a check matters.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/pickups/PickupComponents.h"
#include "game/player/BulletInstan.h"
#include "game/player/Health.h"
#include "game/player/ITakeDamage.h"
#include "game/player/MagicPortion.h"
#include "support/DamageRecorder.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::MagicPortion;

namespace
{

using SpellTarget = testsupport::DamageRecorder;

// Holds pointers to the caster, its five icons and the sound recorder. They are plain pointers,
// filled by SetUp and Build, so a test must call Build before it uses caster or icons.
class SpellWorld : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        // The hit test asks for this component by its name in JSON, so the name must be registered
        // before that target is spawned.
        t.registry.Register<SpellTarget>("SpellTarget");
        Ground({0, -0.5f}, {60, 1});
        // This object copies the stored upgrade keys into the static flags each frame. Without it
        // the keys written by Build would have no effect on the hero.
        Spawn({{"name", "Purchases"}, {"components", {{{"type", "Purchases"}}}}}, {});
        sounds = t.app().Get<AudioRecorder>();
    }

    // Order matters here: keys, one frame, hero, icons, landing. The hero starts with 3 charges,
    // or with 4 when extraCharge is set, so the flags must be current before he is created.
    game::BulletInstan& Build(bool ability, bool extraCharge = false)
    {
        PlayerPrefs::SetInt("isSpellEnabled", ability ? 1 : 0);
        PlayerPrefs::SetInt("isExtraSpellPurchases", extraCharge ? 1 : 0);
        Frames(1); // the upgrade flags follow their keys on the next frame
        Hero({0, 0.05f, 0});
        caster = hero->GetComponent<game::BulletInstan>();
        // Addresses of the component's own references, so the loop below can fill each of them.
        // Position i in this list is also position i in the string that Shown returns.
        Ref<Image>* slots[] = {&caster->image, &caster->image1, &caster->image2, &caster->image3,
                               &caster->SpellBG4};
        for (int i = 0; i < 5; ++i)
        {
            icons[i] =
                Spawn({{"name", "Charge" + std::to_string(i)}, {"components", {{{"type", "Image"}}}}}, {})
                    .GetComponent<Image>();
            // The fifth icon, bound to SpellBG4, starts hidden as well. A result of "11111"
            // therefore proves that the game switched on both of the last two.
            icons[i]->SetEnabled(i < 3); // the fourth slot starts hidden in the scene
            *slots[i] = icons[i];
        }
        // This has to be EXPECT, because the ASSERT macros return without a value and this method
        // returns a reference.
        EXPECT_TRUE(SettleOnGround());
        // Drops whatever was recorded while the hero was created and landed, so sound counts in
        // the tests start at zero.
        sounds->Clear();
        return *caster;
    }

    // Gives one digit per icon, in slot order, '1' for enabled. For example, "11101" means image3
    // is hidden while SpellBG4 is still shown.
    std::string Shown() const
    {
        std::string s;
        for (Image* i : icons)
        {
            s += i->IsEnabled() ? '1' : '0';
        }
        return s;
    }

    // Reads the ignore flag of the layer pair instead of moving a potion. The flag belongs to the
    // physics world, not to the hero, so it shows whatever was set last.
    bool PotionsPassThrough() const { return Physics2D::GetIgnoreLayerCollision(8, 15); }

    /// A press, seen by the next frame's per-frame step and served in the fixed step after it.
    void CastNow()
    {
        Tap("Fire2");
        Frames(2);
    }
    // The cast to int drops a partial frame; the 2 added frames make up for it and leave one to
    // spare. If this wait were too short, the next press would be dropped and a test would miss
    // its cast.
    void CoolDown() { Frames(int(caster->castTime / kStep) + 2); }

    // Leaves out objects already marked for destruction, which the scene can still list. Callers
    // take back() as the newest projectile, so they rely on the scene listing objects in creation
    // order.
    std::vector<GameObject*> Live(const char* name)
    {
        std::vector<GameObject*> out;
        for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
        {
            if (o->GetName() == name && !o->IsDestroyPending())
            {
                out.push_back(o);
            }
        }
        return out;
    }

    AudioRecorder* sounds = nullptr;
    game::BulletInstan* caster = nullptr;
    Image* icons[5] = {};
};

} // namespace

TEST_F(SpellWorld, WithoutTheAbilityFire2NeverCastsAndPotionsPassThrough)
{
    Build(false);
    CastNow();
    // Extra frames give a late cast time to show up before the checks for none.
    Frames(5);
    EXPECT_TRUE(Live("Spell").empty());
    EXPECT_EQ(MagicPortion::SpellCount, 3);
    EXPECT_FALSE(sounds->WasPlayed("spell_cast"));
    EXPECT_TRUE(PotionsPassThrough());
    // With the ability, an empty hero collides with potions. Forcing zero here shows that the
    // missing ability alone keeps them passing through.
    MagicPortion::SpellCount = 0;
    Frames(1);
    EXPECT_TRUE(PotionsPassThrough()) << "not even with no charges";
    EXPECT_EQ(Shown(), "11100") << "the icons are the button switch's business";
}

TEST_F(SpellWorld, ThreeCastsEmptyTheChargesAFourthDoesNothingAndAPotionRefills)
{
    Build(true);
    EXPECT_EQ(Shown(), "11100");
    EXPECT_TRUE(PotionsPassThrough()) << "full charges";
    const char* after[] = {"11000", "10000", "00000"};
    // The first pass goes from 3 charges to 2 with one projectile alive, the last from 1 to 0 with
    // three. Nothing stands in the way, so earlier projectiles are still flying and the live count
    // grows with each cast.
    for (int cast = 0; cast < 3; ++cast)
    {
        CastNow();
        EXPECT_EQ(MagicPortion::SpellCount, 2 - cast);
        EXPECT_EQ(Live("Spell").size(), size_t(cast + 1));
        EXPECT_FALSE(caster->CanCast) << "cooling down";
        // One more frame lets the icons and the layer rule follow the count that the cast has just
        // lowered.
        Frames(1);
        EXPECT_EQ(Shown(), after[cast]);
        EXPECT_FALSE(PotionsPassThrough());
        CoolDown();
    }
    EXPECT_EQ(sounds->Count("spell_cast", AudioEventKind::OneShot), 3u);
    EXPECT_EQ(game::Health::Helthval, 3) << "the spell leaves its caster unharmed";

    // The cool-down is over by now, so only the empty charge count can stop this press.
    CastNow();
    EXPECT_EQ(Live("Spell").size(), 3u);
    EXPECT_EQ(MagicPortion::SpellCount, 0);
    EXPECT_TRUE(caster->CanCast) << "an empty cast starts no cool-down";
    EXPECT_FALSE(hero->GetComponent<Animator>()->GetBool("Spell"));
    EXPECT_EQ(sounds->Count("spell_cast", AudioEventKind::OneShot), 3u);

    // A Ref turns false once its object is destroyed, which is how the check below sees that the
    // potion was used up. It is created overlapping the hero, and one potion brings the count from
    // 0 straight to 3.
    Ref<GameObject> potion =
        &Instantiate(*t.app().Get<Assets>()->Load<Prefab>("MagicPortion"),
                     hero->GetTransform().GetPosition() + Vector3{0, 0.4f, 0}, Quaternion::Identity());
    Frames(5);
    EXPECT_FALSE(potion);
    EXPECT_EQ(MagicPortion::SpellCount, 3);
    EXPECT_EQ(sounds->Count("potion", AudioEventKind::OneShot), 1u);
    EXPECT_EQ(Shown(), "11100");
    EXPECT_TRUE(PotionsPassThrough());
}

TEST_F(SpellWorld, TheExtraChargeStartsAtFourShowsTheFourthSlotAndCapsAtFour)
{
    Build(true, true);
    EXPECT_EQ(MagicPortion::SpellCount, 4);
    EXPECT_EQ(Shown(), "11111");
    EXPECT_TRUE(PotionsPassThrough());
    // With the upgrade, 3 is no longer full: the fourth icon goes out, SpellBG4 stays, and potions
    // can be touched again.
    MagicPortion::SpellCount = 3;
    Frames(1);
    EXPECT_EQ(Shown(), "11101");
    EXPECT_FALSE(PotionsPassThrough()) << "three of four is one missing";
    // The cap is applied by the per-frame step, so the value 5 stands until the next frame brings
    // it down to 4.
    MagicPortion::SpellCount = 5;
    Frames(1);
    EXPECT_EQ(MagicPortion::SpellCount, 4);
    EXPECT_EQ(Shown(), "11111");
}

TEST_F(SpellWorld, ChargesAboveThreeAreCappedWithoutTheUpgrade)
{
    Build(true);
    // Four is the interesting value: it is a full load with the upgrade but one too many without
    // it.
    for (int value : {4, 5})
    {
        MagicPortion::SpellCount = value;
        Frames(1);
        EXPECT_EQ(MagicPortion::SpellCount, 3) << "from " << value;
        EXPECT_EQ(Shown(), "11100");
    }
}

TEST_F(SpellWorld, TheProjectileFliesTheWayTheHeroFacesOnTheSpellLayer)
{
    Build(true);
    for (float facing : {1.0f, -1.0f})
    {
        // The hero starts out facing right, so only the second pass has to turn him. One frame of
        // left input is enough, and the axis is released so he does not keep walking; the wait
        // ends the cool-down of the first cast.
        if (facing < 0.0f)
        {
            Axis(-1.0f);
            Frames(1);
            Axis(0.0f);
            CoolDown();
        }
        // The projectile of the first pass may still be alive, so the test compares against a
        // count taken before the cast.
        const size_t before = Live("Spell").size();
        CastNow();
        std::vector<GameObject*> spells = Live("Spell");
        ASSERT_EQ(spells.size(), before + 1);
        GameObject& spell = *spells.back();
        EXPECT_EQ(spell.GetLayer(), 17);
        Vector2 v = spell.GetComponent<Rigidbody2D>()->GetVelocity();
        EXPECT_NEAR(v.x, 12.0f * facing, 1e-3f);
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
        Frames(10);
        float ahead = spell.GetTransform().GetPosition().x - hero->GetTransform().GetPosition().x;
        // Multiplying by the facing lets one check serve both directions: 2 units to the left is
        // -2 times -1, which is 2 ahead.
        EXPECT_GT(ahead * facing, 1.5f) << "facing " << facing;
    }
}

TEST_F(SpellWorld, AHitHurtsOnlyWhatHoldsTheContractAndAlwaysEndsInAnImpact)
{
    Build(true);
    // One kind of obstacle: its layer, whether its colliders are triggers, and whether it carries
    // the damage recorder.
    struct Row
    {
        const char* what;
        const char* layer;
        bool trigger;
        bool contract;
    };
    const Row rows[] = {{"monster with two colliders", "Enemy", false, true},
                        {"wall", "Ground", false, false},
                        {"trigger without the contract", "Default", true, false}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        // Both shapes reach the projectile's path at the same x, so it meets them in the same step.
        Json components = {{{"type", "BoxCollider2D"}, {"size", {0.6, 1.6}}, {"isTrigger", r.trigger}},
                           {{"type", "CircleCollider2D"},
                            {"radius", 0.3},
                            {"offset", {0, -0.25}},
                            {"isTrigger", r.trigger}}};
        if (r.contract)
        {
            components.push_back({{"type", "SpellTarget"}});
        }
        // Held by a Ref so the test can assert that the target itself outlives the hit.
        Ref<GameObject> target =
            &Spawn({{"name", "Target"}, {"layer", r.layer}, {"components", components}}, {3.0f, 0.8f, 0.0f});
        Frames(1);
        sounds->Clear();
        CastNow();
        Ref<GameObject> spell = Live("Spell").back();
        // Stops as soon as the projectile is gone, so the impact is examined while still fresh. A
        // projectile that never ends runs out the 30 frames and fails the assert after the loop.
        for (int i = 0; i < 30 && spell; ++i)
        {
            Frames(1);
        }
        ASSERT_FALSE(spell) << "the first contact ends the projectile";
        ASSERT_TRUE(target);
        // Only the first row has a recorder; the wall and the bare trigger skip these checks but
        // must still cause an impact.
        if (auto* hit = target->GetComponent<SpellTarget>())
        {
            // One hit is worth 5. Counting both colliders would give 10.
            EXPECT_EQ(hit->taken, 5) << "one hit, however many colliders it met";
            EXPECT_EQ(hit->sources, std::vector<std::string>{"Spell"});
        }
        EXPECT_EQ(sounds->Count("cage_break", AudioEventKind::OneShot), 1u);
        std::vector<GameObject*> effects = Live("SpellImpact");
        ASSERT_EQ(effects.size(), 1u);
        Ref<GameObject> effect = effects[0];
        // The box is 0.6 wide, so its near face is at 3.0 - 0.3 = 2.7; with a further 0.15 the
        // expected centre is 2.55, give or take 0.3.
        EXPECT_NEAR(effect->GetTransform().GetPosition().x, 3.0f - 0.3f - 0.15f, 0.3f);
        t.StepSeconds(0.5f, kStep);
        EXPECT_TRUE(effect);
        // This brings the total to 0.65 s, just past the effect's 0.6 s, while the check at 0.5 s
        // was still inside it.
        t.StepSeconds(0.15f, kStep);
        EXPECT_FALSE(effect) << "the impact lasts 0.6 s";
        // The next row's target goes to the same place, so this one has to leave first.
        Object::Destroy(target.Get());
        CoolDown();
    }
}

TEST_F(SpellWorld, PressesBeforeOneFixedStepMakeOneCastAndCoolDownPressesAreDropped)
{
    // This local reference hides the fixture's pointer of the same name. Both lead to the same
    // component, and CoolDown goes on using the pointer.
    auto& caster = Build(true);
    auto& animator = *hero->GetComponent<Animator>();
    Tap("Fire2");
    Frames(1, 0.005f); // too short for a fixed step
    Tap("Fire2");
    // The two short frames add up to 0.01 s, still without a fixed step. Cast is a flag and not a
    // counter, so the second press adds nothing to the first.
    Frames(1, 0.005f);
    EXPECT_TRUE(caster.Cast);
    EXPECT_TRUE(Live("Spell").empty()) << "casting waits for the fixed step";
    Frames(1);
    EXPECT_EQ(Live("Spell").size(), 1u);
    EXPECT_EQ(MagicPortion::SpellCount, 2);
    EXPECT_TRUE(animator.GetBool("Spell"));
    Frames(1);
    EXPECT_FALSE(animator.GetBool("Spell")) << "cleared by the next step without a request";

    Tap("Fire2");
    // Two frames would be enough to serve this press if it were accepted. Waiting out the
    // cool-down afterwards shows that it was not stored either.
    Frames(2);
    CoolDown();
    EXPECT_EQ(Live("Spell").size(), 1u) << "a press during the cool-down is not kept for later";
    EXPECT_EQ(MagicPortion::SpellCount, 2);
}

TEST_F(SpellWorld, TheSpellButtonAndChargeIconsShowOnlyWithTheAbility)
{
    for (bool owned : {false, true})
    {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        PlayerPrefs::SetInt("isSpellEnabled", owned ? 1 : 0);
        // The flag must match the key before the controls appear, because they decide only once.
        Frames(1);
        Json components = {{{"type", "SpellButtonDisabler"}, {"SpellButton", "SpellButton"}}};
        const char* names[] = {"img1", "img2", "img3", "bg1", "bg2", "bg3"};
        // The button and the images start in the opposite of the expected state, so the checks
        // pass only if the component really changed them.
        Json children = {{{"name", "SpellButton"}, {"active", !owned}}};
        for (const char* n : names)
        {
            // Each field has the same name as the child it refers to, so one loop can both wire
            // the field and create its image.
            components[0][n] = n;
            children.push_back({{"name", n}, {"components", {{{"type", "Image"}, {"enabled", !owned}}}}});
        }
        GameObject& controls =
            Spawn({{"name", "Controls"}, {"components", components}, {"children", children}}, {});
        Frames(1);
        EXPECT_EQ(controls.GetTransform().Find("SpellButton")->GetGameObject().ActiveSelf(), owned);
        for (const char* n : names)
        {
            EXPECT_EQ(controls.GetTransform().Find(n)->GetGameObject().GetComponent<Image>()->IsEnabled(),
                      owned)
                << n;
        }
        // Now the key is reversed and given two frames to reach the flag; the button must keep its
        // first state.
        PlayerPrefs::SetInt("isSpellEnabled", owned ? 0 : 1);
        Frames(2);
        EXPECT_EQ(controls.GetTransform().Find("SpellButton")->GetGameObject().ActiveSelf(), owned)
            << "decided once, at the start";
    }
}
