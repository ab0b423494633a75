/*
 * Leaves one reference of a hazard or enemy component unset and checks that the component warns
 * once and otherwise stays idle. The first test walks a table: each row spawns an object with a
 * single component, runs a frame, makes the row's call twice, runs on, and then searches the log
 * for the exact warning. The second test gives a fire trap its animator and collider but no audio
 * source, and checks that it still burns and hurts.
 */
#include "HazardWorld.h"
#include "engine/core/App.h"
#include "game/enemies/MinotaurSwordSFX.h"
#include "game/enemies/SkeletonAttackSound.h"
#include "game/enemies/SpittingMonster.h"
#include "game/hazards/HitboxSwitch.h"
#include "game/hazards/ShootingTrap.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace
{

class MissingReferences : public hazardtest::HazardWorld
{
};

// One table row. `type` and `field` are also pieces of the expected log text, so they must match
// the warning's spelling exactly.
struct Case
{
    const char* type;
    Json fields;
    const char* field;
    std::function<void(GameObject&)> act; // what the game would call; the frames run anyway
};

} // namespace

// A level built without one of these references says so once, naming the object and the field, and
// the component goes on doing nothing instead of crashing.
TEST_F(MissingReferences, EachMissingReferenceWarnsOnceNamingTheObjectAndFieldAndNothingElseHappens)
{
    // The call is made twice per row, so the muzzle from the first call is reused. A second one
    // would add two objects to the scene, and the check at the end of the loop allows one.
    auto muzzle = [](GameObject& go)
    {
        Transform* existing = go.GetTransform().Find("Muzzle");
        return existing ? &existing->GetGameObject() : &GameObject::Create("Muzzle", &go);
    };
    const std::vector<Case> cases = {
        {"ShootingTrap", Json::object(), "shootPoint",
         [](GameObject& go)
         {
             go.GetComponent<game::ShootingTrap>()->ShootingTime();
         }},
        {"ShootingTrap", Json::object(), "ShootingTrapBullet",
         [&](GameObject& go)
         {
             auto& trap = *go.GetComponent<game::ShootingTrap>();
             // Fills in the first reference so that the call gets as far as the missing bullet.
             trap.shootPoint = muzzle(go);
             trap.ShootingTime();
         }},
        {"ShootingTrap", Json::object(), "audioSource",
         [](GameObject&) {
         }},
        {"SpittingMonster", Json::object(), "SpittingPoint",
         [](GameObject& go)
         {
             go.GetComponent<game::SpittingMonster>()->SpitEvent();
         }},
        {"SpittingMonster", Json::object(), "Spit",
         [&](GameObject& go)
         {
             auto& spitter = *go.GetComponent<game::SpittingMonster>();
             spitter.SpittingPoint = muzzle(go);
             spitter.SpitEvent();
         }},
        {"SpittingMonster", Json::object(), "animator",
         [](GameObject&) {
         }},
        {"ShootingTrapBullet", Json::object(), "rb",
         [](GameObject&) {
         }},
        {"SpitMovement", Json::object(), "rb",
         [](GameObject&) {
         }},
        {"SmallFireEnemyFlip", Json::object(), "player",
         [](GameObject&) {
         }},
        {"SkeletonAttackSound", Json::object(), "SkeletonSwingSFX",
         [](GameObject& go)
         {
             go.GetComponent<game::SkeletonAttackSound>()->SoundTriggerer();
         }},
        {"MinotaurSwordSFX", Json::object(), "MinotaurSwingSFX",
         [](GameObject& go)
         {
             go.GetComponent<game::MinotaurSwordSFX>()->MinoSoundTriggerer();
         }},
        {"FireTrap", Json::object(), "animator",
         [](GameObject& go)
         {
             go.GetComponent<game::FireTrap>()->FireTrapActiveTrigger();
         }},
        {"HitboxSwitch", Json::object(), "hitbox",
         [](GameObject& go)
         {
             go.GetComponent<game::HitboxSwitch>()->HitboxOn();
         }},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        // Warnings() searches the whole log and earlier things stay in the scene, so each row
        // needs its own name. ShootingTrap alone appears as Thing0, Thing1 and Thing2.
        const std::string name = "Thing" + std::to_string(n++);
        Json fields = c.fields;
        fields["type"] = c.type;
        GameObject& go = Spawn({{"name", name}, {"components", {fields}}}, {0, 3, 0});
        // Counted after the spawn, so the thing itself is not taken for something it spawned.
        const size_t objects = t.app().GetActiveScene().ObjectCount();
        Frames(1);
        c.act(go);
        // A component that warned on every call would log two lines here and fail the count of
        // one.
        c.act(go);
        // 80 frames of 0.02 s are 1.6 s.
        Frames(80); // past the spitter's first spit
        EXPECT_EQ(Warnings(std::string(c.type) + " on '" + name + "': " + c.field + " is not set"), 1u);
        EXPECT_LE(t.app().GetActiveScene().ObjectCount(), objects + 1)
            << "spawned nothing (but a test muzzle)";
    }
}

TEST_F(MissingReferences, AFireJetWithoutItsSoundStillBurnsAndHurts)
{
    testsupport::DamageRecorder& player = Visitor({0, 0, 0});
    GameObject& jet = Spawn({{"name", "Jet"},
                             {"components",
                              {{{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", true}},
                               {{"type", "Animator"}, {"controller", "FireTrap"}},
                               {{"type", "FireTrap"}}}}},
                            {0, 0.5f, 0});
    auto& trap = *jet.GetComponent<game::FireTrap>();
    Frames(1);
    trap.FireTrapActiveTrigger();
    trap.FireTrapActiveTrigger();
    Frames(10);
    EXPECT_TRUE(jet.GetComponent<Animator>()->GetBool("FireACTIVE"));
    EXPECT_EQ(Warnings("FireTrap on 'Jet': audioSource is not set"), 1u);
    // Exactly one entry: two triggers within these few frames must not hurt the player twice.
    EXPECT_EQ(player.sources, std::vector<std::string>{"FireTrap"});
}
