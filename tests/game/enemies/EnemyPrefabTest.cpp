/*
 * Plays the game's real enemy prefabs in the simulated world and checks what they do over whole
 * encounters. Shipped loads a prefab from the assets and places it, after which a test supplies
 * what the prefab needs from its surroundings, such as patrol points, marker posts or the hero.
 * Frames then advances the fight, and results are read from positions, animator states, recorded
 * sounds and the objects left in the scene. Enemies can be destroyed along the way, so tests keep
 * a Ref to see whether one is still alive.
 */
#include "EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyFlip.h"
#include "game/enemies/EnemyFollow.h"
#include "game/enemies/EnemyPatrol.h"
#include "game/enemies/ExPatrol.h"
#include "game/player/Health.h"
#include "game/player/PlayerAttack.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace
{

class ShippedEnemies : public enemytest::EnemyWorld
{
protected:
    GameObject& Shipped(const std::string& prefab, Vector3 at)
    {
        return Instantiate(*t.app().Get<Assets>()->Load<Prefab>(prefab), at, Quaternion::Identity());
    }

    // Any level other than Info counts as a problem. Returning the texts instead of a count makes
    // a failed comparison with an empty list print the messages themselves.
    std::vector<std::string> ProblemsLogged() const
    {
        std::vector<std::string> out;
        for (const LogLine& line : Log::Lines())
        {
            if (line.level != LogLevel::Info)
            {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

} // namespace

TEST_F(ShippedEnemies, EveryEnemyPrefabLoadsAndAnimatesWithoutComplaint)
{
    float x = -20.0f;
    for (const char* name : {"Skeleton", "Slime", "Minotaur", "SkeletonDieFX", "SlimeDieFX", "MinotaurDieFX",
                             "EnemyHitFX", "EPChecker"})
    {
        SCOPED_TRACE(name);
        // Places the prefabs 4 units apart from x = -16 to x = 12, all above the ground, which
        // spans -30 to 30.
        GameObject& go = Shipped(name, {x += 4.0f, 0.0f, 0});
        EXPECT_EQ(go.GetName(), name);
    }
    Frames(30);
    EXPECT_EQ(ProblemsLogged(), std::vector<std::string>{})
        << "every frame, clip and hook the data names exists";
    // Attack frames show only near the hero: check every frame of every monster clip against the sheet.
    Assets& assets = *t.app().Get<Assets>();
    for (const char* controller : {"Skeleton", "Slime", "Minotaur", "SkeletonDie", "SlimeDie", "MinotaurDie"})
    {
        for (const AnimClip& clip : assets.Load<AnimatorControllerData>(controller)->clips)
        {
            for (const std::string& frame : clip.frames)
            {
                // A non-fatal check, so one run reports every missing frame and not just the
                // first.
                EXPECT_NO_THROW(assets.Load<Sprite>(frame)) << controller << ": " << frame;
            }
        }
    }
}

TEST_F(ShippedEnemies, ASkeletonPatrolsStopsToAttackTheHeroAndFallsToFiveSwordStrokes)
{
    Hero({-4, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    GameObject& skeleton = Shipped("Skeleton", {0, 0, 0});
    auto& patrol = *skeleton.GetComponent<game::ExPatrol>();
    // The points are set before the first frame, and A lies only 0.5 behind the start, so the
    // early walk goes toward B.
    patrol.pointA = &Spawn({{"name", "A"}}, {-0.5f, 0, 0});
    patrol.pointB = &Spawn({{"name", "B"}}, {3, 0, 0});
    auto& ai = *skeleton.GetComponent<game::EnemyAI>();
    auto& anim = *skeleton.GetComponent<Animator>();
    Frames(30);
    const float x = skeleton.GetTransform().GetPosition().x;
    EXPECT_GT(x, 0.4f) << "walking toward B";
    EXPECT_EQ(anim.CurrentStateName(0), "SkeletonArmedWalk");

    // Puts the hero 0.9 to the left of the skeleton, within its attack radius, and keeps his
    // height so that he stays on the ground.
    hero->GetTransform().SetPosition({x - 0.9f, hero->GetTransform().GetPosition().y, 0});
    Frames(2);
    EXPECT_FALSE(patrol.IsEnabled()) << "the hero is inside the attack radius";
    EXPECT_EQ(anim.CurrentStateName(0), "SkeletonArmedAttack");
    const float stoppedAt = skeleton.GetTransform().GetPosition().x;

    // The Ref turns false once the skeleton is destroyed, which a plain reference could not show.
    Ref<GameObject> alive = &skeleton;
    // Copied now because ai belongs to the skeleton and is gone after the fifth stroke, while the
    // roll is needed afterwards to judge the drops.
    const int roll = ai.RandNumber;
    sounds->Clear();
    // The cast drops the fraction and the added frame makes up for it, so the wait is never
    // shorter than AttackTime: 0.51 s in steps of 0.02 is 25.5, cut to 25, plus 1 gives 26 frames.
    const int coolDown = int(hero->GetComponent<game::PlayerAttack>()->AttackTime / kStep) + 1;
    for (int stroke = 1; stroke <= 5; ++stroke)
    {
        ASSERT_TRUE(alive);
        EXPECT_EQ(skeleton.GetTransform().GetPosition().x, stoppedAt) << "stays put while attacking";
        Tap("Fire1");
        Frames(1);
        // After the last stroke there is no further blow to wait for, so the scene is examined
        // almost at once.
        Frames(stroke < 5 ? coolDown : 1);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(sounds->Count("enemy_hurt", AudioEventKind::OneShot), 5u);
    EXPECT_EQ(sounds->Count("enemy_die", AudioEventKind::OneShot), 1u);
    EXPECT_EQ(Named("SkeletonDieFX").size(), 1u);
    // Indexed by the roll: 0 drops nothing, 1 a gold coin, 2 a gold and a silver coin, 3 a first
    // aid kit. A roll outside 0 to 3 makes at() throw and fails the test.
    const std::vector<std::vector<std::string>> byRoll = {
        {}, {"GoldCoin"}, {"GoldCoin", "SilverCoin"}, {"FirstAid"}};
    std::vector<std::string> dropped;
    // The names are visited in the same order as in the lists above, so the vectors compare
    // directly. A drop spawned twice would be listed twice and break the match.
    for (const char* drop : {"GoldCoin", "SilverCoin", "FirstAid"})
    {
        for (size_t i = 0; i < Named(drop).size(); ++i)
        {
            dropped.push_back(drop);
        }
    }
    EXPECT_EQ(dropped, byRoll.at(roll));
}

TEST_F(ShippedEnemies, ASlimeChasesTheHeroOnTheGroundAndStopsAtItsAttackRadiusFacingIt)
{
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    GameObject& slime = Shipped("Slime", {3, 0.05f, 0});
    // The flip component needs to be given its target, and without it the mirroring check at the
    // end would have nothing to follow.
    slime.GetComponent<game::EnemyFlip>()->player = hero;
    const float radius = slime.GetComponent<game::EnemyAI>()->stoppingDistance;
    Frames(150);
    const Vector3 at = slime.GetTransform().GetPosition();
    const float gap = at.x - hero->GetTransform().GetPosition().x;
    EXPECT_LT(gap, radius);
    // The lower bound shows that the slime halted just after crossing the radius and did not walk
    // on into the hero.
    EXPECT_GT(gap, radius - 0.1f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "stands on the ground";
    EXPECT_FALSE(slime.GetComponent<game::EnemyFollow>()->IsEnabled());
    EXPECT_TRUE(slime.GetComponent<SpriteRenderer>()->GetFlipX()) << "the hero is to its left";
    EXPECT_LT(game::Health::Helthval, 3) << "its body stops short of the hero, but its lunge reaches";
}

TEST_F(ShippedEnemies, AMinotaurWalksBetweenMarkerPostsTurningAtEach)
{
    GameObject& minotaur = Shipped("Minotaur", {0, 0, 0});
    (void)Shipped("EPChecker", {3, 0, 0});
    (void)Shipped("EPChecker", {-3, 0, 0});
    auto& patrol = *minotaur.GetComponent<game::EnemyPatrol>();
    float lowest = 0.0f;
    float highest = 0.0f;
    int turns = 0;
    // Remembers the last direction seen, so a turn is counted once, on the frame where the flag
    // changes.
    bool facing = patrol.facingRight;
    for (int frame = 0; frame < 500; ++frame) // 10 s at 1.2 units a second
    {
        Frames(1);
        const float x = minotaur.GetTransform().GetPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (patrol.facingRight != facing)
        {
            facing = patrol.facingRight;
            ++turns;
        }
    }
    // 500 frames cover 12 units. Turning near 2.1 and -2.6 puts the turns at about 2.1, 6.8 and
    // 11.5 units of walking, so three fit.
    EXPECT_GE(turns, 3);
    // The ray reaches 0.8 in front when facing right; facing left it still looks right, so it turns once
    // its ray origin has passed the left post.
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(highest, 2.2f);
    EXPECT_GT(lowest, -2.8f);
    EXPECT_LT(lowest, -2.4f);
}

TEST_F(ShippedEnemies, OneSpellFinishesAFiveHitPointSkeleton)
{
    GameObject& skeleton = Shipped("Skeleton", {0, 0, 0});
    Ref<GameObject> alive = &skeleton;
    Frames(1);
    GameObject& spell = Shipped("Spell", {-2.0f, 0.4f, 0});
    // The layer is set on the instance by name lookup, and value() throws if the project settings
    // have no layer called Spell.
    spell.SetLayer(t.app().Get<ProjectSettings>()->LayerNumber("Spell").value());
    // 15 frames allow 3.6 units of flight, which leaves room for the 2 units to the skeleton.
    Frames(15); // 2 units at 12 units a second
    EXPECT_FALSE(alive) << "the bolt meets the skeleton's trigger region, the contract holder";
    EXPECT_EQ(Named("SkeletonDieFX").size(), 1u);
}
