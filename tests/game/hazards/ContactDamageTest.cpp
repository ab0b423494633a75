/*
 * Checks that hazards and enemy weapons take one point from the player at first contact and then
 * wait out a cool-down. Tests place a recording visitor on a region, advance frames through
 * HitFrames, and compare the frames of the hits with the cool-down, while Ready tells whether the
 * region could hurt again. A shared table feeds the timing and tag tests, and the others cover
 * overlapping regions, several colliders, missing receivers and impacts on a solid block. Regions
 * and visitors are removed between stages wherever leftovers could disturb the next one.
 */
#include "HazardWorld.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class ContactHazards : public hazardtest::HazardWorld
{
};

// One row of the table: a hazard component, the data fields it is created with, the source name
// its hits must carry and the cool-down expected from those fields.
struct CoolDownCase
{
    const char* type;
    Json fields;
    const char* source;
    float seconds;
};

const std::vector<CoolDownCase>& CoolDownCases()
{
    // Built on the first call, not during program start-up. The rows that set damageTimeout show
    // that data overrides the default, for example 0.5 s instead of 0.9 s for FireTrap.
    static const std::vector<CoolDownCase> cases = {
        {"FireTrap", Json::object(), "FireTrap", 0.9f},
        {"FireTrap", {{"damageTimeout", 0.5}}, "FireTrap", 0.5f},
        {"SpikeAttack", Json::object(), "Spike", 2.0f},
        {"SmallFireEnemySpit", Json::object(), "Spit", 1.2f},
        {"EnemySwordSwingHit", Json::object(), "Sword", 2.0f},
        {"EnemySwordSwingHit", {{"damageTimeout", 1.0}}, "Sword", 1.0f},
    };
    return cases;
}

} // namespace

TEST_F(ContactHazards, APlayerStandingInTheRegionLosesOnePointPerCoolDownAndNoneWhilePaused)
{
    float x = -30.0f;
    for (const CoolDownCase& c : CoolDownCases())
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields.dump());
        x += 8.0f;
        testsupport::DamageRecorder& player = Visitor({x, 0, 0});
        GameObject& region = Region(c.type, c.fields, {x, 0, 0});
        const std::vector<int> hits = HitFrames(player, 250); // 5 s
        // Adding 0.5 rounds to the nearest frame. 0.9 / 0.02 should be 45, but a float result just
        // below that would be cut to 44.
        const int period = int(c.seconds / kStep + 0.5f);
        ASSERT_GE(hits.size(), 2u);
        EXPECT_LE(hits[0], 2) << "hurt on the first step of the contact";
        for (size_t i = 1; i < hits.size(); ++i)
        {
            EXPECT_NEAR(hits[i] - hits[i - 1], period, 1) << "hit " << i;
        }
        // One hit at first contact plus one for each full period left. With the first hit on frame
        // 1 and a period of 100 that is 1 + 249 / 100 = 3.
        EXPECT_EQ(int(hits.size()), 1 + (250 - hits[0]) / period);
        // The expected list is built to the recorded length, so this checks only that every hit
        // names the right source. The count is checked above.
        EXPECT_EQ(player.sources, std::vector<std::string>(player.sources.size(), c.source));

        // Paused: the cool-down that is running never runs out.
        Frames(period / 2);
        // The player is still in the region, so a cool-down that ran out in the meantime has been
        // restarted by a new hit, and the region is resting whatever the period.
        ASSERT_FALSE(Ready(region));
        const int before = player.taken;
        Time::SetTimeScale(0.0f);
        // Unpaused, this many frames would bring about four more hits.
        Frames(4 * period);
        EXPECT_EQ(player.taken, before);
        EXPECT_FALSE(Ready(region));
        // The time scale is global, so it has to be back at 1 before the clean-up frame and the
        // next row.
        Time::SetTimeScale(1.0f);
        Object::Destroy(&region);
        Object::Destroy(&player.GetGameObject());
        Frames(1);
    }
}

TEST_F(ContactHazards, OnlyAPlayerTaggedObjectIsHurtAndOnlyItStartsTheCoolDown)
{
    float x = -30.0f;
    for (const CoolDownCase& c : CoolDownCases())
    {
        SCOPED_TRACE(c.type);
        x += 8.0f;
        testsupport::DamageRecorder& monster = Visitor({x, 0, 0}, "Untagged");
        GameObject& region = Region(c.type, c.fields, {x, 0, 0});
        // 20 frames is less than the shortest cool-down in the table, 25 frames, so one started by
        // mistake at first contact would still be running at the check below.
        Frames(20);
        EXPECT_EQ(monster.taken, 0);
        // If an untagged visitor started the cool-down, a monster in the region would shield the
        // player from it.
        EXPECT_TRUE(Ready(region));
    }
}

TEST_F(ContactHazards, TwoRegionsHurtIndependentlyAndOneRegionHurtsOnceThroughTwoColliders)
{
    // Two strips under one player: each takes its own point in the same step.
    testsupport::DamageRecorder& both = Visitor({0, 0, 0});
    GameObject& left = Region("SpikeAttack", Json::object(), {-0.2f, 0, 0}, {0.5f, 1.0f});
    GameObject& right = Region("SpikeAttack", Json::object(), {0.2f, 0, 0}, {0.5f, 1.0f});
    // Five frames are far fewer than the 100 of a spike cool-down, so two hits must come from two
    // different regions.
    const std::vector<int> hits = HitFrames(both, 5);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], hits[1]);
    EXPECT_FALSE(Ready(left));
    EXPECT_FALSE(Ready(right));
    Object::Destroy(&both.GetGameObject());
    Frames(1);

    // One region meeting both colliders of a player in the same step hurts once.
    for (const char* type : {"SpikeAttack", "FireTrap", "SmallFireEnemySpit", "EnemySwordSwingHit"})
    {
        SCOPED_TRACE(type);
        testsupport::DamageRecorder& twoBodies = Visitor({10, 0, 0}, "Player", true);
        GameObject& region = Region(type, Json::object(), {10, 0, 0}, {1.0f, 1.5f});
        // The shortest default cool-down here is 45 frames, so within 20 frames a second hit could
        // only come from the second collider.
        EXPECT_EQ(HitFrames(twoBodies, 20).size(), 1u);
        Object::Destroy(&region);
        Object::Destroy(&twoBodies.GetGameObject());
        Frames(1);
    }
}

TEST_F(ContactHazards, AWeaponHurtsThePlayerItFoundAtStartAndSkipsThePointWithoutAReceiver)
{
    // The weapon's point goes to the player's receiver, even when what touched it is a player-tagged
    // part without one (a shield, a child collider).
    testsupport::DamageRecorder& player = Visitor({-10, 0, 0});
    Spawn(
        {{"name", "Shield"},
         {"tag", "Player"},
         {"components",
          {{{"type", "Rigidbody2D"}, {"gravityScale", 0}}, {{"type", "CircleCollider2D"}, {"radius", 0.3}}}}},
        {0, 0.4f, 0});
    // Only the shield touches the weapon, as the recording player is 10 units away. The player has
    // to exist first, because the weapon looks for it when it starts.
    GameObject& weapon = Region("EnemySwordSwingHit", Json::object(), {0, 0, 0});
    Frames(3);
    EXPECT_EQ(player.sources, std::vector<std::string>{"Sword"});

    // A player with no damage contract: nothing to hurt, no crash, and the weapon still rests.
    Object::Destroy(&player.GetGameObject());
    // The old player must be gone before the next weapon starts, or that weapon would find its
    // receiver and the case without one would not be tested.
    Object::Destroy(&weapon);
    Frames(1);
    Spawn(
        {{"name", "Hero"},
         {"tag", "Player"},
         {"components",
          {{{"type", "Rigidbody2D"}, {"gravityScale", 0}}, {{"type", "CircleCollider2D"}, {"radius", 0.3}}}}},
        {20, 0.4f, 0});
    GameObject& bare = Region("EnemySwordSwingHit", Json::object(), {20, 0, 0});
    Frames(3);
    // The cool-down starts on touching the tagged object, even though no receiver took the point.
    EXPECT_FALSE(Ready(bare));
    EXPECT_FALSE(bare.GetComponent<game::EnemySwordSwingHit>()->playerDamage);
}

TEST_F(ContactHazards, APushingBlockHurtsOnlyWhenAnImpactBeginsAndNotAgainWithinItsCoolDown)
{
    GameObject& block = Spawn(
        {{"name", "Block"},
         {"layer", "Trap"},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"offset", {0, 0.5}}}, {{"type", "RBTraps"}}}}},
        {0, 0, 0});
    testsupport::DamageRecorder& player = Visitor({0, 1.05f, 0}, "Player", false, 1.0f);
    // Lifts the player 0.3 above the top of the block, which is at y = 1, and clears his velocity.
    // Leaving the block ends the old contact, so the next landing begins a new one.
    auto dropFromAbove = [&]
    {
        GameObject& v = player.GetGameObject();
        v.GetTransform().SetPosition({0, 1.3f, 0});
        v.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    };
    std::vector<int> hits = HitFrames(player, 50); // lands, then rests on it for most of a second
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(player.sources, std::vector<std::string>{"PushTrap"});
    const int first = hits[0];

    dropFromAbove(); // a second impact about 1 s after the first
    hits = HitFrames(player, 40);
    EXPECT_TRUE(hits.empty()) << "within the 2 s cool-down";
    EXPECT_FALSE(Ready(block));

    // 90 frames have passed and the cool-down ends 100 frames after the first hit, with 5 frames
    // to spare. A first hit on frame 3 gives 100 + 3 - 90 + 5 = 18 frames.
    Frames(std::max(0, 2 * 50 + first - 90 + 5));
    // The player has rested on the block all this time, so being ready also shows that a lasting
    // contact does not hurt again once the cool-down is over.
    ASSERT_TRUE(Ready(block));
    dropFromAbove();
    EXPECT_EQ(HitFrames(player, 40).size(), 1u) << "an impact after the cool-down hurts";
}
