#include "EnemyWorld.h"
#include "engine/data/ProjectSettings.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyFlip.h"
#include "game/enemies/ExPatrol.h"
#include "game/enemies/SmallFireEnemyFlip.h"
#include "support/DamageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace
{

class MonsterDanger : public enemytest::EnemyWorld
{
protected:
    void SetUp() override
    {
        EnemyWorld::SetUp();
        t.registry.Register<testsupport::DamageRecorder>("DamageRecorder");
    }

    GameObject& Shipped(const std::string& prefab, Vector3 at)
    {
        return Instantiate(*t.app().Get<Assets>()->Load<Prefab>(prefab), at, Quaternion::Identity());
    }

    /// A stand-in for the hero that stays where it is put and records what hurts it.
    testsupport::DamageRecorder& StandIn(Vector3 at)
    {
        GameObject& go =
            Spawn({{"name", "StandIn"},
                   {"tag", "Player"},
                   {"layer", "Player"},
                   {"components",
                    {{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
                     {{"type", "CapsuleCollider2D"}, {"size", {0.6, 0.95}}, {"offset", {0, 0.475}}},
                     {{"type", "DamageRecorder"}}}}},
                  at);
        return *go.GetComponent<testsupport::DamageRecorder>();
    }

    /// A monster of `prefab` at `at` wired the way a level wires it, facing or chasing toward `toward`.
    GameObject& Monster(const std::string& prefab, Vector3 at, GameObject& toward)
    {
        GameObject& m = Shipped(prefab, at);
        if (auto* patrol = m.GetComponent<game::ExPatrol>())
        {
            patrol->pointA = &Spawn({{"name", "PostA"}}, {at.x - 0.5f, 0, 0});
            patrol->pointB = &Spawn({{"name", "PostB"}}, {at.x + 4, 0, 0});
        }
        if (auto* flip = m.GetComponent<game::EnemyFlip>())
        {
            flip->player = &toward;
        }
        if (auto* flip = m.GetComponent<game::SmallFireEnemyFlip>())
        {
            flip->player = &toward;
        }
        return m;
    }
};

} // namespace

// Monsters stop at their attack radius and play their attack; it is the swing that must reach the hero
// there, each monster's own hitbox on its own attack frames, one point per swing cool-down.
TEST_F(MonsterDanger, EveryAttackingMonsterHurtsAHeroStandingTwoUnitsAwayWithItsSwing)
{
    struct Case
    {
        const char* prefab;
        long leastSwings;
    };
    // The minotaur charges on by its posts instead of stopping, so it swings at the hero only in passing.
    float x = -40.0f;
    for (const auto [prefab, leastSwings] : {Case{"Skeleton", 4}, Case{"Slime", 4}, Case{"Minotaur", 2}})
    {
        SCOPED_TRACE(prefab);
        x += 20.0f;
        testsupport::DamageRecorder& hero = StandIn({x + 2.0f, 0.02f, 0});
        GameObject& monster = Monster(prefab, {x, 0.02f, 0}, hero.GetGameObject());
        if (std::string(prefab) == "Minotaur")
        {
            // It walks by marker posts and does not stop to attack; these bring it back past the hero.
            Shipped("EPChecker", {x - 3, 0, 0});
            Shipped("EPChecker", {x + 4, 0, 0});
        }
        Frames(500); // 10 s
        const long swings = std::count(hero.sources.begin(), hero.sources.end(), "Sword");
        EXPECT_GE(swings, leastSwings) << "about one point per 2 s cool-down while it keeps attacking";
        EXPECT_LE(swings, 6);
        Object::Destroy(&monster);
        Object::Destroy(&hero.GetGameObject());
        Frames(1);
    }
}

// A spell that reaches a monster always hurts it: no part of a monster without a damage receiver may
// catch the spell first.
TEST_F(MonsterDanger, ASpellThatReachesAMonsterAlwaysHurtsIt)
{
    const int spellLayer = t.app().Get<ProjectSettings>()->LayerNumber("Spell").value();
    const float x = 10.0f;
    for (const char* prefab : {"Skeleton", "Slime", "Minotaur", "SmallFireEnemy", "SpittingMonster"})
    {
        for (float distance : {0.8f, 1.5f, 2.5f, 3.5f, 4.5f})
        {
            SCOPED_TRACE(testing::Message() << prefab << " from " << distance);
            // A hero far to the left for the chasers to chase, toward the spell.
            testsupport::DamageRecorder& hero = StandIn({x - 12.0f, 0.02f, 0});
            GameObject& monster = Monster(prefab, {x, 0.02f, 0}, hero.GetGameObject());
            Frames(20);
            Ref<GameObject> alive = &monster;
            auto* health = monster.GetComponent<game::EnemyDamage>();
            const int before = health->EnemyHealth;
            const float at = monster.GetTransform().GetPosition().x;
            GameObject& spell = Shipped("Spell", {at - distance, 0.3f, 0});
            spell.SetLayer(spellLayer);
            Ref<GameObject> flying = &spell;
            for (int f = 0; f < 60 && flying; ++f)
            {
                Frames(1);
            }
            EXPECT_FALSE(flying) << "the spell reached something";
            EXPECT_TRUE(!alive || health->EnemyHealth == before - 5) << "the spell hurt the monster";
            if (alive)
            {
                Object::Destroy(&monster);
            }
            Object::Destroy(&hero.GetGameObject());
            Frames(1);
        }
    }
}
