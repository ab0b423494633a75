/*
 * Checks the hero's health: what a hit does to the counter, the sound and the sprite, how hearts
 * and pickup collisions follow the counter, when death and its prompt arrive, and how first aid is
 * collected. The fixture lays a ground, builds a hero and wires five spawned images and an
 * inactive prompt into the health component. Tests then change the static counter, directly or
 * through hits, and step at least one frame before they look at hearts, cap or prompt, since those
 * follow the counter on the next frame.
 */
#include "game/player/Health.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/state/Purchases.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::Health;

namespace
{

class HealthWorld : public testsupport::HeroWorld
{
protected:
    // Runs before each test body, so the ground and the Purchases object are in place when Build
    // steps its frames.
    void SetUp() override
    {
        Ground({0, -0.5f}, {40, 1});
        Spawn({{"name", "Purchases"}, {"components", {{{"type", "Purchases"}}}}}, {});
    }

    // The upgrade has to be stored before the hero is made, so that it starts with 4 hit points
    // instead of 3. The images and the prompt are wired before the two closing frames, which bring
    // the hearts up to date.
    Health& Build(bool extraHeart = false)
    {
        if (extraHeart)
        {
            PlayerPrefs::SetInt("isExtraHealthPurchased", 1);
            Frames(1); // the upgrade flag follows its key on the next frame
        }
        Hero({0, 0.05f, 0});
        health = hero->GetComponent<Health>();
        // Names, slots and hearts share one index, so their order must match; it is also the order
        // of the digits in Shown.
        const char* names[] = {"Heart1", "Heart2", "Heart3", "Heart4", "Slot4"};
        Ref<Image>* slots[] = {&health->image, &health->image1, &health->image2, &health->image3,
                               &health->EmptyHeart4};
        for (int i = 0; i < 5; ++i)
        {
            GameObject& heart = Spawn({{"name", names[i]}, {"components", {{{"type", "Image"}}}}}, {});
            hearts[i] = heart.GetComponent<Image>();
            // Slot four starts hidden in the scene.
            hearts[i]->SetEnabled(i < 3);
            *slots[i] = hearts[i];
        }
        prompt = &Spawn({{"name", "RevivePanel"}, {"active", false}}, {});
        health->RevivePrompt = prompt;
        Frames(2);
        return *health;
    }

    // One digit per image, 1 for enabled. "11101" means three hearts, no fourth heart, and its
    // empty slot visible.
    std::string Shown() const
    {
        std::string s;
        for (Image* h : hearts)
        {
            s += h->IsEnabled() ? '1' : '0';
        }
        return s;
    }

    // The tests expect this to be true at full health and false once a hit point is missing, which
    // decides whether first aid is passed through or collected.
    bool PickupsPassThrough() const { return Physics2D::GetIgnoreLayerCollision(8, 16); }

    Health* health = nullptr;
    Image* hearts[5] = {};
    GameObject* prompt = nullptr;
};

} // namespace

TEST_F(HealthWorld, AHitLowersHitPointsPlaysTheHurtSoundAndBlinksInThirds)
{
    Health& h = Build();
    ASSERT_EQ(Health::Helthval, 3);
    auto& sounds = *t.app().Get<AudioRecorder>();
    sounds.Clear();
    h.TakeDamage(1, "Enemy");
    EXPECT_EQ(Health::Helthval, 2);
    EXPECT_EQ(sounds.Count("player_hurt", AudioEventKind::OneShot), 1u);
    Ref<GameObject> fx = h.PlayerHitFXInstantiated;
    ASSERT_TRUE(fx);

    SpriteRenderer& sprite = *hero->GetComponent<SpriteRenderer>();
    std::string phases; // h = hidden, r = red, n = normal
    for (int i = 0; i < 40; ++i)
    {
        Frames(1);
        Color c = sprite.GetColor();
        char phase = c.a == 0.0f ? 'h' : (c.g == 0.0f && c.b == 0.0f ? 'r' : 'n');
        // Equal neighbours collapse into one letter, so the string records the order of the phases
        // and not their length.
        if (phases.empty() || phases.back() != phase)
        {
            phases += phase;
        }
        // At 0.02 s a frame, i == 11 is 0.24 s after the hit and i == 13 is 0.28 s, one on each
        // side of the effect's lifetime.
        if (i == 11)
        {
            EXPECT_TRUE(fx) << "the effect lives 0.25 s";
        }
        if (i == 13)
        {
            EXPECT_FALSE(fx) << "and is gone after";
        }
    }
    EXPECT_EQ(phases, "hrhn");
    EXPECT_FALSE(h.FlashActive);
    EXPECT_EQ(sprite.GetColor(), (Color{1, 1, 1, 1}));
}

TEST_F(HealthWorld, HeartsWithoutTheUpgradeFollowTheTableAndSwitchThePickupLayers)
{
    Build();
    struct Row
    {
        int value;
        const char* shown;
        int passThrough; // 1 ignored, 0 collide, -1 unchanged
    };
    // The rows build on each other: the row for 0 expects the colliding state left by the row for
    // 1, and the last row checks that returning to full health switches it back.
    const Row rows[] = {{3, "11100", 1}, {2, "11000", 0}, {1, "10000", 0}, {0, "00000", -1}, {3, "11100", 1}};
    for (const Row& r : rows)
    {
        bool before = PickupsPassThrough();
        Health::Helthval = r.value;
        Frames(1);
        EXPECT_EQ(Shown(), r.shown) << "Helthval " << r.value;
        bool expected = r.passThrough < 0 ? before : r.passThrough == 1;
        EXPECT_EQ(PickupsPassThrough(), expected) << "Helthval " << r.value;
    }
}

TEST_F(HealthWorld, HeartsWithTheUpgradeShowTheFourthSlotInEveryRow)
{
    Build(true);
    EXPECT_EQ(Health::Helthval, 4);
    EXPECT_EQ(Shown(), "11111");
    EXPECT_TRUE(PickupsPassThrough());
    // Full is 4 here, so 3 already lets pickups collide, while without the upgrade the same value
    // ignores them.
    Health::Helthval = 3;
    Frames(1);
    EXPECT_EQ(Shown(), "11101");
    EXPECT_FALSE(PickupsPassThrough());
    Health::Helthval = 0;
    Frames(1);
    EXPECT_EQ(Shown(), "00001");
}

TEST_F(HealthWorld, ValuesAboveFullAreCappedBeforeTheHeartsAreDrawn)
{
    Build();
    Health::Helthval = 5;
    Frames(1);
    EXPECT_EQ(Health::Helthval, 3);
    EXPECT_EQ(Shown(), "11100");
    Health::Helthval = 4;
    Frames(1);
    EXPECT_EQ(Health::Helthval, 3) << "4 without the upgrade is one too many";
}

TEST_F(HealthWorld, TheLastHeartAndTheDeathPromptGoInTheSameFrame)
{
    Health& h = Build();
    for (int hit = 0; hit < 3; ++hit)
    {
        // Checked before each hit, so the prompt must still be hidden at 3, 2 and 1 hit points.
        EXPECT_FALSE(prompt->ActiveSelf());
        h.TakeDamage(1, "Spike");
        Frames(1);
    }
    EXPECT_EQ(Shown(), "00000");
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_TRUE(Health::isPlayerDie);
    EXPECT_TRUE(hero->GetComponent<Animator>()->GetBool("Die"));
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "death does not pause the game";
}

TEST_F(HealthWorld, TwoHitsBetweenFramesBelowZeroStillKillAndShowTheEmptyRow)
{
    Health& h = Build();
    Health::Helthval = 1;
    Frames(1);
    // No frame runs between the hits, so none ever sees the value 0; a death check for exactly
    // zero would miss this case.
    h.TakeDamage(1, "Enemy");
    h.TakeDamage(1, "FireTrap");
    EXPECT_EQ(Health::Helthval, -1);
    Frames(1);
    EXPECT_TRUE(Health::isPlayerDie);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_EQ(Shown(), "00000");
}

TEST_F(HealthWorld, FirstAidIsCollectedBelowFullAndPassedThroughAtFull)
{
    Build();
    // Places the kit right on the hero, so that whether it is collected depends on the collision
    // setting and not on movement.
    auto kitAtHero = [&]
    {
        return Ref<GameObject>(&Instantiate(*t.app().Get<Assets>()->Load<Prefab>("FirstAid"),
                                            hero->GetTransform().GetPosition(), Quaternion::Identity()));
    };
    Ref<GameObject> untouched = kitAtHero();
    Frames(10);
    EXPECT_TRUE(untouched) << "at full health the kit stays in the level";
    EXPECT_EQ(Health::Helthval, 3);
    Object::Destroy(untouched.Get());
    Frames(1);

    Health::Helthval = 2;
    Frames(2); // below full: the hero and the kits meet again
    auto& sounds = *t.app().Get<AudioRecorder>();
    Ref<GameObject> kit = kitAtHero();
    Frames(5);
    EXPECT_FALSE(kit);
    EXPECT_EQ(Health::Helthval, 3);
    EXPECT_EQ(sounds.Count("health_pickup", AudioEventKind::OneShot), 1u);
    EXPECT_TRUE(Log::Contains("Collecting"));
}

TEST_F(HealthWorld, SoundsStaySilentWhenTheSettingIsOff)
{
    Health& h = Build();
    // Written after the hero is built and with no frame before the hit, so the very next sound
    // must already obey it.
    PlayerPrefs::SetInt("SFX", 0);
    auto& sounds = *t.app().Get<AudioRecorder>();
    sounds.Clear();
    h.TakeDamage(1, "Enemy");
    Frames(2);
    EXPECT_FALSE(sounds.WasPlayed("player_hurt"));
}
