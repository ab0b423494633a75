/*
 * Fires the same simple projectile from two kinds of launcher and follows it until it is gone.
 * Every test loops over Launchers(), whose entries build the launcher, fill in its muzzle and
 * projectile, and call its firing method directly. Shot() then finds the projectile by name, and
 * the tests check its flight, what it hits and how long it lives. Both launchers run in one scene,
 * so each pass must end without a live shot or a leftover target in the lane.
 */
#include "HazardWorld.h"
#include "engine/data/ProjectSettings.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/SpittingMonster.h"
#include "game/hazards/ShootingTrap.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace
{

/// A cannon and a spitting monster each launch their projectile from a muzzle half a unit to the right.
class Projectiles : public hazardtest::HazardWorld
{
protected:
    struct Launcher
    {
        const char* name;
        std::function<void(Projectiles&, Vector3)> fire;
    };

    // The two projectile components name their impact and lifetime fields differently, so the
    // names are passed in and the values stay equal. With no gravity the shot flies level at 8
    // units a second.
    static Json Projectile(const char* type, const char* impactField, const char* lifetimeField)
    {
        return {
            {"name", "Shot"},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"freezeRotation", true}},
              {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
              {{"type", type}, {"speed", 8}, {"rb", "."}, {impactField, "EnemyHitFX"}, {lifetimeField, 3}}}}};
    }

    GameObject& WithMuzzle(const char* type, Vector3 at)
    {
        return Spawn({{"name", type},
                      {"components", {{{"type", type}}}},
                      {"children", {{{"name", "Muzzle"}, {"position", {0.5, 0.4}}}}}},
                     at);
    }

    static std::vector<Launcher> Launchers()
    {
        return {
            {"cannon",
             [](Projectiles& w, Vector3 at)
             {
                 auto& cannon = *w.WithMuzzle("ShootingTrap", at).GetComponent<game::ShootingTrap>();
                 // WithMuzzle() gives the object a single child, so index 0 is the muzzle.
                 cannon.shootPoint = &cannon.GetGameObject().GetTransform().GetChildren()[0]->GetGameObject();
                 cannon.ShootingTrapBullet = Inline(
                     Projectile("ShootingTrapBullet", "BulletImpFX", "SecondsToWaitBeforeDestroyingBullet"));
                 cannon.ShootingTime();
             }},
            {"spitter",
             [](Projectiles& w, Vector3 at)
             {
                 auto& spitter = *w.WithMuzzle("SpittingMonster", at).GetComponent<game::SpittingMonster>();
                 spitter.SpittingPoint =
                     &spitter.GetGameObject().GetTransform().GetChildren()[0]->GetGameObject();
                 spitter.Spit =
                     Inline(Projectile("SpitMovement", "SpitImpEffect", "SecondsToWaitBeforeDestroyingSpit"));
                 spitter.SpitEvent();
             }},
        };
    }

    // Returns the first live shot, or null. One already marked for destruction counts as gone, so
    // a burst shows in the frame it happens.
    GameObject* Shot()
    {
        for (GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            if (go->GetName() == "Shot" && !go->IsDestroyPending())
            {
                return go;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(Projectiles, AShotFliesOnThePoisonLayerAndBurstsOnAWallHurtingNothingThere)
{
    for (const Launcher& l : Launchers())
    {
        SCOPED_TRACE(l.name);
        // The wall spans x 3.75 to 4.25 and stands between the muzzle at 0.5 and the visitor at 5.
        GameObject& wall =
            Spawn({{"name", "Wall"}, {"components", {{{"type", "BoxCollider2D"}, {"size", {0.5, 3}}}}}},
                  {4, 1.5f, 0});
        testsupport::DamageRecorder& behind = Visitor({5, 0, 0});
        l.fire(*this, {0, 0, 0});
        // Must hold before the lines below dereference the shot.
        ASSERT_NE(Shot(), nullptr);
        EXPECT_EQ(Shot()->GetLayer(), t.app().Get<ProjectSettings>()->LayerNumber("Poision").value());
        EXPECT_NEAR(Shot()->GetTransform().GetPosition().x, 0.5f, 1e-4f) << "from the muzzle";
        int frames = 0;
        // The limit of 60 ends the loop when a shot never bursts; the frame count check then
        // fails.
        for (; Shot() != nullptr && frames < 60; ++frames)
        {
            Frames(1);
        }
        // 3.25 / 8 is 0.41 s, about 20 frames of 0.02 s. The shot's radius of 0.1 brings contact
        // slightly earlier.
        EXPECT_NEAR(frames, 20, 1) << "3.25 units to the wall at 8 a second";
        EXPECT_EQ(CountNamed("EnemyHitFX"), 1u) << "the impact effect";
        EXPECT_EQ(behind.taken, 0);
        // Six frames are 0.12 s, just past the effect's life.
        Frames(6);
        EXPECT_EQ(CountNamed("EnemyHitFX"), 0u) << "the effect lasts 0.1 s";
        Object::Destroy(&wall);
        Object::Destroy(&behind.GetGameObject());
        // Lets the destruction take effect before the next launcher fires down the same lane.
        Frames(1);
    }
}

TEST_F(Projectiles, AShotHurtsTheMonsterItMeetsByOneButCannotKillIt)
{
    for (const Launcher& l : Launchers())
    {
        SCOPED_TRACE(l.name);
        GameObject& monster = Spawn(
            {{"name", "Monster"},
             {"layer", "Enemy"},
             {"components",
              {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
               {{"type", "BoxCollider2D"}, {"size", {0.5, 0.8}}, {"offset", {0, 0.4}}, {"isTrigger", true}},
               {{"type", "EnemyDamage"}, {"EnemyHealth", 1}}}}},
            {3, 0, 0});
        // Turns false once the monster is destroyed, so it is tested before `monster` is used
        // again.
        Ref<GameObject> alive = &monster;
        l.fire(*this, {0, 0, 0});
        // The monster's near edge is at 2.75, about 14 frames from the muzzle, so 30 leave ample
        // room for the hit.
        Frames(30);
        EXPECT_EQ(Shot(), nullptr);
        ASSERT_TRUE(alive);
        // The single point of health is gone, yet the monster has to remain.
        EXPECT_EQ(monster.GetComponent<game::EnemyDamage>()->EnemyHealth, 0);
        // Gives a delayed death time to show.
        Frames(5);
        EXPECT_TRUE(alive) << "a spit never finishes a monster off";
        Object::Destroy(&monster);
        Frames(1);
    }
}

TEST_F(Projectiles, AShotThatMeetsNothingIsGoneThreeSecondsAfterItsFirstFrame)
{
    for (const Launcher& l : Launchers())
    {
        SCOPED_TRACE(l.name);
        l.fire(*this, {0, 5, 0}); // above everything
        Frames(148);
        EXPECT_NE(Shot(), nullptr) << "2.96 s";
        // Frames 148 and 152 bracket the 3 s lifetime by 0.04 s on either side.
        Frames(4);
        EXPECT_EQ(Shot(), nullptr) << "3.04 s";
    }
}
