/*
 * Strikes monsters and checks what follows: hit points, sounds, the shake request, drops, effects,
 * the flash and the damage a touch does to the player. The fixture gives its spawn templates
 * distinct names, so tests can find and count the copies by name. Hits come from a real sword
 * press or from a direct call; drops and effects appear within that call, while the dead monster
 * itself is removed at the end of the frame. The drop roll is made when a monster starts, so tests
 * that need a certain roll overwrite it after the first frame.
 */
#include "game/enemies/EnemyDamage.h"
#include "EnemyWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/camera/SimpleCameraShakeInVistacam.h"
#include "game/player/Health.h"
#include "game/player/PlayerAttack.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;
using game::EnemyDamage;

namespace
{

class EnemyHits : public enemytest::EnemyWorld
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the shake object is created in the world it
        // prepares. The object must exist before any monster is built, since monsters refer to it
        // by path.
        EnemyWorld::SetUp();
        shake = &GameObject::Create("CameraShake").AddComponent<game::SimpleCameraShakeInVistacam>();
    }

    /// A monster with every designer field filled, started.
    EnemyDamage& Build(Vector3 position, int hitPoints = 5)
    {
        GameObject& m = Monster(position, {{"EnemyHealth", hitPoints},
                                           {"flashLength", 0.3},
                                           {"CoinSpawnPoint", "DropPoint"},
                                           {"CameraShake", "/CameraShake"},
                                           {"EnemyHurtSFX", "enemy_hurt"},
                                           {"EnemyDieSFX", "enemy_die"}});
        EnemyDamage& e = *m.GetComponent<EnemyDamage>();
        // Templates are assigned before the frame below starts the monster. When this returns, the
        // drop roll has been made and contacts in reach may already have had effect.
        e.HiteffectFX = hitFx;
        e.DieFX1 = dieFx;
        e.coin = gold;
        e.coin1 = silver;
        e.Heart = heart;
        Frames(1);
        return e;
    }

    // The conversion to int drops a part frame, and the added frame makes up for it: with 0.02 s
    // frames, 0.31 s gives 15 + 1 = 16. The hero must have been spawned already.
    void WaitForTheSword() { Frames(int(hero->GetComponent<game::PlayerAttack>()->AttackTime / kStep) + 1); }

    static bool IsDrop(const GameObject& go)
    {
        const std::string& n = go.GetName();
        return n == "GoldDrop" || n == "SilverDrop" || n == "HeartDrop";
    }

    /// The drops in the scene, in the order they were spawned.
    std::vector<std::string> Drops()
    {
        std::vector<std::string> out;
        for (GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            if (IsDrop(*go))
            {
                out.push_back(go->GetName());
            }
        }
        return out;
    }

    PrefabRef hitFx = Inline({{"name", "HitFX"}});
    PrefabRef dieFx = Inline({{"name", "DieFX"}});
    PrefabRef gold = Inline({{"name", "GoldDrop"}});
    PrefabRef silver = Inline({{"name", "SilverDrop"}});
    PrefabRef heart = Inline({{"name", "HeartDrop"}});
    game::SimpleCameraShakeInVistacam* shake = nullptr;
};

} // namespace

TEST_F(EnemyHits, TheRealSwordKillsAFiveHitPointMonsterWithItsFifthStroke)
{
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    EnemyDamage& e = Build({0.8f, 0, 0});
    // This reference turns false once the monster is destroyed, which makes it the only way to ask
    // about it after the kill; the plain reference may no longer be used then.
    Ref<GameObject> monster = &e.GetGameObject();
    sounds->Clear();
    for (int stroke = 1; stroke <= 4; ++stroke)
    {
        Tap("Fire1");
        Frames(1);
        ASSERT_TRUE(monster) << "stroke " << stroke;
        EXPECT_EQ(e.EnemyHealth, 5 - stroke);
        // Sounds were cleared once before the loop, so the count grows with each stroke. A stroke
        // that struck twice or missed would break the match.
        EXPECT_EQ(sounds->Count("enemy_hurt", AudioEventKind::OneShot), size_t(stroke));
        EXPECT_FALSE(shake->isEnemyDie);
        WaitForTheSword();
    }
    // The roll is copied before the last stroke because the monster is gone when the drops are
    // compared.
    const int roll = e.RandNumber;
    Tap("Fire1");
    Frames(1);
    EXPECT_FALSE(monster) << "removed at the end of the killing frame";
    EXPECT_EQ(sounds->Count("enemy_hurt", AudioEventKind::OneShot), 5u);
    EXPECT_EQ(sounds->Count("enemy_die", AudioEventKind::OneShot), 1u);
    EXPECT_TRUE(shake->isEnemyDie);
    EXPECT_EQ(Named("DieFX").size(), 1u);
    // The list is indexed by the roll itself, so slot 0 is an unused filler. The two assertions
    // stop the test before a roll outside 1 to 3 could index past the end.
    const std::vector<std::vector<std::string>> byRoll = {
        {}, {"GoldDrop"}, {"GoldDrop", "SilverDrop"}, {"HeartDrop"}};
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 3);
    EXPECT_EQ(Drops(), byRoll[roll]);
}

TEST_F(EnemyHits, OnlyTheSwordAndTheSpellFinishAMonsterOff)
{
    struct Case
    {
        int hitPoints;
        std::vector<std::pair<int, std::string>> hits;
        int left;
        bool dies;
    };
    // Death depends on who lands a hit at or below zero, not on reaching zero. Three spits take 1
    // down to -2 and the monster lives on; in the last row a spit leaves it at 0 and the sword
    // then finishes it at -1. Source names are compared with exact case, so "sword" and "SPELL" do
    // not kill.
    const Case cases[] = {
        {5, {{5, "Spell"}}, 0, true},
        {3, {{5, "Spell"}}, -2, true},
        {1, {{1, "Sword"}}, 0, true},
        {1, {{1, "Spit"}, {1, "Spit"}, {1, "Spit"}}, -2, false},
        {2, {{1, "Enemy"}, {1, "FireTrap"}}, 0, false},
        {1, {{1, "sword"}, {1, "SPELL"}}, -1, false},
        {1, {{1, "Spit"}, {1, "Sword"}}, -1, true},
    };
    // Monsters that survive their case stay in the scene, so each new one stands 4 units further
    // along to keep clear of them.
    float x = -20.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("case starting at " + std::to_string(c.hitPoints) + " hit points, first source " +
                     c.hits.front().second);
        EnemyDamage& e = Build({x += 4.0f, 0, 0}, c.hitPoints);
        Ref<GameObject> monster = &e.GetGameObject();
        sounds->Clear();
        for (const auto& [damage, source] : c.hits)
        {
            // The flag is lowered before each hit, so the check after it shows what this hit asked
            // for and not what an earlier one left behind.
            shake->isEnemyDie = false;
            e.TakeDamage(damage, source);
            EXPECT_EQ(shake->isEnemyDie, e.EnemyHealth <= 0) << "every hit at or below zero asks for a shake";
        }
        EXPECT_EQ(e.EnemyHealth, c.left);
        EXPECT_EQ(sounds->Count("enemy_hurt", AudioEventKind::OneShot), c.hits.size());
        // The removal waits for the end of the frame, so the monster reference is meaningful only
        // after this step.
        Frames(1);
        EXPECT_EQ(!monster, c.dies);
        EXPECT_EQ(sounds->Count("enemy_die", AudioEventKind::OneShot), c.dies ? 1u : 0u);
    }
}

TEST_F(EnemyHits, TheDropRollIsMadeAtStartFromOneToThree)
{
    // Four slots let the roll serve as the index; slot 0 stays empty.
    int seen[4] = {};
    for (int i = 0; i < 90; ++i)
    {
        Monster({float(i), 3.0f, 0});
    }
    // The monsters exist here but no frame has run, so the field still has its initial 0. That
    // value has no drops of its own and marks a roll not yet made.
    EXPECT_EQ(Named("Monster").front()->GetComponent<EnemyDamage>()->RandNumber, 0) << "not before start";
    Frames(1);
    for (GameObject* m : Named("Monster"))
    {
        const int roll = m->GetComponent<EnemyDamage>()->RandNumber;
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 3);
        ++seen[roll];
    }
    // 90 fair rolls: each value lands about 30 times; below 15 or above 45 is more than three deviations off.
    for (int roll = 1; roll <= 3; ++roll)
    {
        EXPECT_GT(seen[roll], 15) << roll;
        EXPECT_LT(seen[roll], 45) << roll;
    }
}

TEST_F(EnemyHits, EachRollDropsItsTemplatesInOrderAtTheDropPointUnturned)
{
    const std::vector<std::vector<std::string>> byRoll = {
        {}, {"GoldDrop"}, {"GoldDrop", "SilverDrop"}, {"HeartDrop"}};
    for (int roll = 1; roll <= 3; ++roll)
    {
        SCOPED_TRACE("roll " + std::to_string(roll));
        // Drops and death effects from the previous roll would spoil the counts below, so they are
        // removed first, with a frame to complete it.
        for (GameObject* old : t.app().GetActiveScene().GetAllObjects())
        {
            if (IsDrop(*old) || old->GetName() == "DieFX")
            {
                Object::Destroy(old);
            }
        }
        Frames(1);
        EnemyDamage& e = Build({float(roll) * 3.0f, 0, 0}, 1);
        // Facing left: the death effect takes the monster's turn, the drops do not.
        e.GetTransform().SetRotation(Quaternion::Euler(0, -180, 0));
        // Set after the build, because the monster's start would replace it with a random roll.
        // With 1 hit point left, the spell then kills at once.
        e.RandNumber = roll;
        e.TakeDamage(5, "Spell");
        EXPECT_EQ(Drops(), byRoll[roll]);
        for (GameObject* drop : t.app().GetActiveScene().GetAllObjects())
        {
            if (IsDrop(*drop))
            {
                const Vector3 at = drop->GetTransform().GetPosition();
                EXPECT_NEAR(at.x, float(roll) * 3.0f, 1e-5f);
                // The monster stands at height 0, so 0.5 comes from the drop point. The death
                // effect is checked separately because it copies the monster's turn while the
                // drops stay upright.
                EXPECT_NEAR(at.y, 0.5f, 1e-5f);
                EXPECT_TRUE(drop->GetTransform().GetRotation().ApproximatelyEquals(Quaternion::Identity()));
            }
        }
        ASSERT_EQ(Named("DieFX").size(), 1u);
        EXPECT_TRUE(Named("DieFX")[0]->GetTransform().GetRotation().ApproximatelyEquals(
            Quaternion::Euler(0, -180, 0)));
    }
}

TEST_F(EnemyHits, WithoutADropPointOrTemplatesOrAShakeTheMonsterStillDies)
{
    // Only hit points are set, so the drop point, sounds, shake and effect templates are all
    // absent. Each of these has to be skipped without stopping the death.
    GameObject& m = Monster({2, 0, 0}, {{"EnemyHealth", 1}});
    Ref<GameObject> monster = &m;
    Frames(1);
    EnemyDamage& e = *m.GetComponent<EnemyDamage>();
    e.coin = gold;
    e.RandNumber = 1;
    e.TakeDamage(1, "Sword");
    ASSERT_EQ(Named("GoldDrop").size(), 1u);
    // With no drop point the coin falls back to the monster's own position, x = 2.
    EXPECT_NEAR(Named("GoldDrop")[0]->GetTransform().GetPosition().x, 2.0f, 1e-5f) << "at the monster";
    Frames(1);
    EXPECT_FALSE(monster);
    EXPECT_FALSE(Log::Contains("Instantiate", LogLevel::Error));
}

TEST_F(EnemyHits, TwoCollidersInOneStrokeKillOnceAndDropOnce)
{
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    EnemyDamage& e = Build({0.8f, 0, 0}, 1);
    // The sword now finds two colliders on one object and reports two hits. With 1 hit point both
    // land at or below zero, at 0 and then -1, so the second would kill again unless the monster
    // remembers that it is already dying.
    e.GetGameObject().AddComponent<CircleCollider2D>().SetRadius(0.2f);
    // Roll 2 drops two items, so a repeated death would show as four.
    e.RandNumber = 2;
    Frames(2);
    sounds->Clear();
    Tap("Fire1");
    Frames(1);
    EXPECT_EQ(sounds->Count("enemy_hurt", AudioEventKind::OneShot), 2u) << "both colliders were struck";
    EXPECT_EQ(Drops(), (std::vector<std::string>{"GoldDrop", "SilverDrop"}));
    EXPECT_EQ(Named("DieFX").size(), 1u);
    EXPECT_EQ(sounds->Count("enemy_die", AudioEventKind::OneShot), 1u);
}

TEST_F(EnemyHits, TheFlashIsWhiteNormalWhiteInThirdsThenTheSpritesOwnMaterial)
{
    EnemyDamage& e = Build({0, 0, 0});
    auto shown = [&]
    {
        return e.EnemySprite->GetMaterial()->GetName();
    };
    auto flash = [&]
    {
        // Collects the materials shown as runs of equal frames, each with its name and length. The
        // loop ends when the flash does, or after 40 frames if it never would.
        std::vector<std::pair<std::string, int>> runs;
        for (int i = 0; i < 40 && e.FlashActive; ++i)
        {
            Frames(1);
            if (runs.empty() || runs.back().first != shown())
            {
                runs.push_back({shown(), 0});
            }
            ++runs.back().second;
        }
        return runs;
    };
    // Despite its name, RedFlash is the material this sprite normally wears, so seeing it means no
    // flash is showing.
    ASSERT_EQ(shown(), "RedFlash");
    e.TakeDamage(1, "Spit");
    auto runs = flash();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, "WhiteFlash");
    EXPECT_EQ(runs[1].first, "RedFlash");
    EXPECT_EQ(runs[2].first, "WhiteFlash");
    // The counter falls from 0.3 and shows white down to 0.2, normal to 0.1 and white to 0. The
    // last run is the single frame that notices the end and puts the normal material back.
    EXPECT_EQ(runs[3], (std::pair<std::string, int>{"RedFlash", 1})) << "the flash ends on the next frame";
    for (int i = 0; i < 3; ++i)
    {
        // One frame either way is allowed because repeated subtraction of 0.02 may cross a third
        // slightly early or late.
        EXPECT_NEAR(runs[i].second, 5, 1) << "0.3 s flash, thirds of 5 frames of 0.02 s";
    }
    EXPECT_FALSE(e.FlashActive);

    e.TakeDamage(1, "Spit");
    // Seven frames use 0.14 s and leave 0.16 s, which lies between 0.1 and 0.2. A new hit here has
    // to refill the counter to 0.3 and begin again with white.
    Frames(7);
    EXPECT_EQ(shown(), "RedFlash") << "in the middle third";
    e.TakeDamage(1, "Spit");
    EXPECT_FLOAT_EQ(e.flashCounter, 0.3f);
    runs = flash();
    ASSERT_EQ(runs.size(), 4u) << "a hit during a flash starts it over";
    EXPECT_EQ(runs[0].first, "WhiteFlash");
    EXPECT_NEAR(runs[0].second, 5, 1);
}

TEST_F(EnemyHits, AZeroLengthFlashShowsNoWhite)
{
    EnemyDamage& e = Build({0, 0, 0});
    e.flashLength = 0.0f;
    e.TakeDamage(1, "Spit");
    // Even with no length the hit marks the flash as active; the next frame finds nothing left to
    // count and ends it before white is shown.
    EXPECT_TRUE(e.FlashActive);
    Frames(1);
    EXPECT_FALSE(e.FlashActive);
    EXPECT_EQ(e.EnemySprite->GetMaterial()->GetName(), "RedFlash");
}

TEST_F(EnemyHits, TheHitEffectIsTurnedAndRemovedAfterAQuarterSecondTheDeathEffectAfterPointThree)
{
    EnemyDamage& e = Build({1, 0, 0}, 2);
    e.TakeDamage(1, "Sword");
    ASSERT_TRUE(e.HitEffectFXInstantitaed);
    // Kept in a variable of its own because the second hit spawns another effect and the monster's
    // field then refers to that one.
    Ref<GameObject> hitEffect = e.HitEffectFXInstantitaed;
    EXPECT_TRUE(hitEffect->GetTransform().GetRotation().ApproximatelyEquals(Quaternion::Euler(-90, 0, 0)));
    EXPECT_NEAR(hitEffect->GetTransform().GetPosition().x, 1.0f, 1e-6f);
    e.TakeDamage(1, "Sword");
    // Read before any frame runs, since the monster holding the field is removed at the end of the
    // next one. Both effects must outlive it.
    Ref<GameObject> dieEffect = e.DieFX1Instantiated;
    ASSERT_TRUE(dieEffect);
    // No frame passes between the two hits, so both delays run from the same moment. 0.22 s is
    // before either ends, 0.28 s lies between 0.25 and 0.3, and 0.34 s is past both.
    Frames(11); // 0.22 s
    EXPECT_TRUE(hitEffect);
    EXPECT_TRUE(dieEffect);
    Frames(3); // 0.28 s
    EXPECT_FALSE(hitEffect);
    EXPECT_TRUE(dieEffect);
    Frames(3); // 0.34 s
    EXPECT_FALSE(dieEffect);
}

TEST_F(EnemyHits, AHitComponentRemovesItsEffectSoonerThanTheMonstersDelay)
{
    EnemyDamage& e = Build({0, 0, 0});
    e.HiteffectFX = Inline({{"name", "HitFX"}, {"components", {{{"type", "hit"}}}}});
    e.TakeDamage(1, "Sword");
    Ref<GameObject> effect = e.HitEffectFXInstantitaed;
    Frames(5); // its first frame, then 0.08 s more
    EXPECT_TRUE(effect);
    // Eight frames are 0.16 s in all, still short of the monster's own 0.25 s, so a removed effect
    // can only be the work of its hit component. Had each new request restarted the wait, it would
    // still be there.
    Frames(3); // 0.14 s after its first frame: each frame asked again, but the first request stands
    EXPECT_FALSE(effect);
}

TEST_F(EnemyHits, ThePlayerStandingInTheRegionLosesOnePointPerTwoSeconds)
{
    Hero({0, 0.05f, 0});
    ASSERT_TRUE(SettleOnGround());
    ASSERT_EQ(game::Health::Helthval, 3);
    sounds->Clear();
    // Building steps one frame with the two already overlapping, so the first point is lost before
    // this returns. Frame 0 in the list below stands for that hit.
    EnemyDamage& e = Build({0.4f, 0, 0});
    EXPECT_EQ(game::Health::Helthval, 2) << "hurt on the first step of the contact";
    std::vector<int> hitFrames = {0};
    int last = game::Health::Helthval;
    // 4.5 s has room for hits near frames 100 and 200 but not for one near 300, so with the first
    // there must be three, taking the points from 3 to 0.
    for (int frame = 1; frame <= 225; ++frame) // 4.5 s
    {
        Frames(1);
        if (game::Health::Helthval != last)
        {
            // Each change must be exactly one point; two points lost in one frame would mean that
            // a single contact counted twice.
            EXPECT_EQ(game::Health::Helthval, last - 1);
            last = game::Health::Helthval;
            hitFrames.push_back(frame);
        }
    }
    ASSERT_EQ(hitFrames.size(), 3u);
    // Ready again after 2 s, hurt on the next contact report: one point per cool-down, give or take a step.
    EXPECT_NEAR(hitFrames[1] - hitFrames[0], 100, 1);
    EXPECT_NEAR(hitFrames[2] - hitFrames[1], 100, 1);
    EXPECT_EQ(sounds->Count("player_hurt", AudioEventKind::OneShot), 3u);
    EXPECT_EQ(e.EnemyHealth, 5) << "touching does not hurt the monster";
}

TEST_F(EnemyHits, OnlyAPlayerTaggedObjectIsHurtAndStartsTheCoolDown)
{
    struct Case
    {
        const char* tag;
        bool damageable;
        bool coolsDown;
    };
    // The tag alone starts the cool-down. A player-tagged visitor that cannot be damaged uses it
    // up although nobody is hurt, while an untagged one that could be damaged is ignored.
    const Case cases[] = {{"Untagged", true, false}, {"Player", false, true}, {"Player", true, true}};
    float x = -10.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tag) + (c.damageable ? " with" : " without") + " a damage contract");
        EnemyDamage& e = Build({x += 5.0f, 0, 0});
        // Without gravity the visitor stays where it is spawned, inside the monster's region, for
        // as long as the case runs.
        Json visitor = {{"name", "Visitor"},
                        {"tag", c.tag},
                        {"components",
                         {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                          {{"type", "CircleCollider2D"}, {"radius", 0.2}}}}};
        if (c.damageable)
        {
            visitor["components"].push_back({{"type", "DamageDummy"}});
        }
        GameObject& v = Spawn(visitor, {x, 0.4f, 0});
        // Contact goes on for three frames, yet the list below may hold just one "Enemy": the
        // cool-down of 2 s has to hold back the later reports.
        Frames(3);
        EXPECT_EQ(e.canTakeDamage, !c.coolsDown);
        // The middle case has no dummy, so its visitor has nothing to record and only the
        // cool-down is checked.
        if (auto* dummy = v.GetComponent<enemytest::DamageDummy>())
        {
            EXPECT_EQ(dummy->sources,
                      c.coolsDown ? std::vector<std::string>{"Enemy"} : std::vector<std::string>{});
        }
        Object::Destroy(&v);
    }
}
