/*
 * Checks the hero's sword stroke: when a press is accepted, whom it hurts and what it does to the
 * animator flag. SetUp puts the hero on the ground facing right and clears the recorder, so tests
 * can count swings from zero. A stroke shows its effect within the frame of the press, while a new
 * one has to wait until AttackTime has passed.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "game/player/ITakeDamage.h"
#include "game/player/PlayerAttack.h"
#include "support/DamageRecorder.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

using DamageDummy = testsupport::DamageRecorder;

class Sword : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        // Enemy names this component in its JSON, so it has to be registered first.
        t.registry.Register<DamageDummy>("DamageDummy");
        Ground({0, -0.5f}, {40, 1});
        Hero({0, 0.05f, 0});
        ASSERT_TRUE(SettleOnGround());
        sounds = t.app().Get<AudioRecorder>();
        sounds->Clear();
    }

    /// A monster-like target with two colliders, on the enemy layer, right in front of the hero.
    DamageDummy& Enemy(float x)
    {
        // The two shapes overlap, so one stroke reaches both. The box is 0.5 wide: at x = 0.6 it
        // covers 0.35 to 0.85.
        GameObject& e = Spawn({{"name", "Dummy"},
                               {"layer", "Enemy"},
                               {"components",
                                {{{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}, {"offset", {0, 0.25}}},
                                 {{"type", "CircleCollider2D"}, {"radius", 0.2}, {"offset", {0, 0.5}}},
                                 {{"type", "DamageDummy"}}}}},
                              {x, 0.0f, 0.0f});
        return *e.GetComponent<DamageDummy>();
    }

    AudioRecorder* sounds = nullptr;
};

} // namespace

TEST_F(Sword, APressWithNothingInReachStillSwingsAndCoolsDown)
{
    auto& sword = *hero->GetComponent<game::PlayerAttack>();
    Tap("Fire1");
    Frames(1);
    EXPECT_EQ(sounds->Count("sword_swing", AudioEventKind::OneShot), 1u);
    EXPECT_FALSE(sword.canAttack);
    Tap("Fire1");
    Frames(1);
    EXPECT_EQ(sounds->Count("sword_swing", AudioEventKind::OneShot), 1u)
        << "a press during the cool-down does nothing";
    // The added frame makes up for the fraction lost in the cast to int.
    Frames(int(sword.AttackTime / kStep) + 1);
    EXPECT_TRUE(sword.canAttack);
    Tap("Fire1");
    Frames(1);
    EXPECT_EQ(sounds->Count("sword_swing", AudioEventKind::OneShot), 2u);
}

TEST_F(Sword, AnEnemyWithTwoCollidersInReachTakesTwoSwordPoints)
{
    DamageDummy& enemy = Enemy(0.6f);
    Frames(2);
    Tap("Fire1");
    Frames(1);
    // One point for each collider, hence two entries from a single press.
    EXPECT_EQ(enemy.taken, 2);
    EXPECT_EQ(enemy.sources, (std::vector<std::string>{"Sword", "Sword"}));
}

TEST_F(Sword, TheStrikeFollowsTheFacing)
{
    DamageDummy& behind = Enemy(-0.6f);
    Frames(2);
    Tap("Fire1");
    Frames(1);
    EXPECT_EQ(behind.taken, 0);
    // One frame of left input turns the hero. The first stroke, though it hit nothing, started a
    // cool-down that must end before the second.
    Axis(-1.0f);
    Frames(1);
    Axis(0.0f);
    Frames(int(hero->GetComponent<game::PlayerAttack>()->AttackTime / kStep) + 1);
    Tap("Fire1");
    Frames(1);
    EXPECT_EQ(behind.taken, 2);
}

TEST_F(Sword, ACooldownPressNeitherSetsNorClearsTheAttackFlag)
{
    auto& animator = *hero->GetComponent<Animator>();
    Tap("Fire1");
    Frames(1);
    EXPECT_TRUE(animator.GetBool("boolAttack")) << "an accepted press sets it for its frame";
    Frames(1);
    EXPECT_FALSE(animator.GetBool("boolAttack")) << "the next frame without a press clears it";
    // Set by hand, since the previous frame cleared it. If the refused press ran the clearing
    // code, the flag would be false after the next frame.
    animator.SetBool("boolAttack", true);
    Tap("Fire1"); // both cool-downs still run
    Frames(1);
    EXPECT_TRUE(animator.GetBool("boolAttack"));
    Frames(1);
    EXPECT_FALSE(animator.GetBool("boolAttack"));
}
