/*
 * Checks when a potion may be taken: only by an object tagged as the player, only while a charge
 * is missing, and only after its pickup delay. The charge count and the extra-charge flag are
 * static, so SetUp resets them and the tests write them directly to set each case. A potion placed
 * on a player is given a few frames for the contact, then its survival, the refilled count and the
 * pickup sounds are compared. One test arranges collider handles so that each side of the pair is
 * told of the contact first.
 */
#include "engine/audio/AudioRecorder.h"
#include "engine/physics/Collider2D.h"
#include "game/pickups/MagicPortionCollecting.h"
#include "game/pickups/PickupComponents.h"
#include "game/player/MagicPortion.h"
#include "game/state/Purchases.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::MagicPortion;

namespace
{

// A bare player: the tag, the layer and the charge keeper, with nothing that switches the potion layer
// on and off, so the potion's own test is what decides.
class Potions : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        // Game-wide values outlive a test when several run in one process; start each from the defaults.
        game::Purchases::isExtraSpellPurchases = false;
        MagicPortion::SpellCount = 3;
        sounds = t.app().Get<AudioRecorder>();
    }

    // Gravity is switched off, so the player hovers at y = 0, where potions are placed, and needs
    // no ground.
    GameObject& Player(float x)
    {
        return Spawn({{"name", "Player"},
                      {"tag", "Player"},
                      {"layer", "Player"},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                        {{"type", "BoxCollider2D"}, {"size", {0.6, 1.0}}},
                        {{"type", "MagicPortion"}}}}},
                     {x, 0.0f, 0.0f});
    }

    GameObject& Potion(float x)
    {
        return Instantiate(*t.app().Get<Assets>()->Load<Prefab>("MagicPortion"), {x, 0.0f, 0.0f},
                           Quaternion::Identity());
    }

    // Turns the collider's handle into a plain number, so that the order of two colliders can be
    // compared.
    static uint64_t ColliderKey(const GameObject& o)
    {
        return o.GetComponent<Collider2D>()->GetHandle().Encode();
    }

    size_t PickupSounds() const { return sounds->Count("potion", AudioEventKind::OneShot); }

    AudioRecorder* sounds = nullptr;
};

} // namespace

TEST_F(Potions, APotionIsTakenExactlyWhenAChargeIsMissing)
{
    Player(0.0f);
    Frames(2);
    struct Row
    {
        bool extraCharge;
        int charges;
        bool taken;
    };
    // The capacity is 3, or 4 with the extra charge. A count of 3 therefore leaves the potion in
    // the first case but takes it in the second.
    const Row rows[] = {{false, 0, true},  {false, 1, true}, {false, 2, true},
                        {false, 3, false}, {true, 0, true},  {true, 1, true},
                        {true, 2, true},   {true, 3, true},  {true, 4, false}};
    size_t taken = 0;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::string(r.extraCharge ? "with" : "without") + " the extra charge, at " +
                     std::to_string(r.charges));
        // Both values are set before the potion exists, so its first contact already sees this
        // row's state.
        game::Purchases::isExtraSpellPurchases = r.extraCharge;
        MagicPortion::SpellCount = r.charges;
        Ref<GameObject> potion = &Potion(0.0f);
        Frames(3);
        EXPECT_EQ(!potion, r.taken);
        // Adds 1 for a taken row and 0 otherwise, then compares the running total; sounds are not
        // cleared between rows.
        EXPECT_EQ(PickupSounds(), taken += r.taken);
        EXPECT_EQ(MagicPortion::SpellCount, r.extraCharge ? 4 : 3) << "touching a potion refills";
        // A potion that was not taken would still lie on the player and could be picked up in the
        // next row. The extra frames let its removal finish.
        Object::Destroy(potion.Get());
        Frames(2);
    }
}

TEST_F(Potions, ThePotionJudgesTheChargesAsTheyWereWhicheverSideHearsTheContactFirst)
{
    // Contacts are reported to the lower collider handle first; build one pair each way round. Freed
    // handle slots are reused, so creation order alone does not fix the handle order: build until it is.
    GameObject& playerFirst = Player(0.0f);
    GameObject* potionAfter = &Potion(0.0f);
    // Gives up after eight rebuilds instead of looping for good; the asserts below stop the test
    // if the order is still wrong.
    for (int i = 0; i < 8 && ColliderKey(playerFirst) > ColliderKey(*potionAfter); ++i)
    {
        t.app().DestroyNow(*potionAfter);
        potionAfter = &Potion(0.0f);
    }
    // The second pair stands ten units away, so neither player can touch the other pair's potion.
    Ref<GameObject> potionFirst = &Potion(10.0f);
    GameObject* playerAfter = &Player(10.0f);
    for (int i = 0; i < 8 && ColliderKey(*potionFirst) > ColliderKey(*playerAfter); ++i)
    {
        t.app().DestroyNow(*playerAfter);
        playerAfter = &Player(10.0f);
    }
    // Kept inactive until its turn, because both players share the one static charge count and the
    // pairs must be tested one after the other.
    potionFirst->SetActive(false);
    ASSERT_LT(ColliderKey(playerFirst), ColliderKey(*potionAfter));
    ASSERT_LT(ColliderKey(*potionFirst), ColliderKey(*playerAfter));
    Ref<GameObject> first = potionAfter;

    Frames(1); // the players start with full charges
    MagicPortion::SpellCount = 1;
    Frames(3);
    EXPECT_FALSE(first) << "player heard first";
    EXPECT_EQ(MagicPortion::SpellCount, 3);

    MagicPortion::SpellCount = 1;
    // Activated only after the count is back at 1, so the contact finds a charge missing.
    potionFirst->SetActive(true);
    Frames(3);
    EXPECT_FALSE(potionFirst) << "potion heard first";
    EXPECT_EQ(MagicPortion::SpellCount, 3);
    EXPECT_EQ(PickupSounds(), 2u) << "one sound per potion";
}

TEST_F(Potions, ATouchDuringThePickupDelayDoesNothingAndAPlayerStillThereTakesItAfter)
{
    Player(0.0f);
    Frames(2);
    MagicPortion::SpellCount = 1;
    Ref<GameObject> potion = &Potion(0.0f);
    potion->GetComponent<game::MagicPortionCollecting>()->SecondsToWaitBeforeCollectingCoin = 0.5f;
    t.StepSeconds(0.4f, kStep);
    EXPECT_TRUE(potion);
    // The delay works by keeping the potion's collider off, so neither the pickup nor the player's
    // refill can be triggered.
    EXPECT_FALSE(potion->GetComponent<Collider2D>()->IsEnabled());
    EXPECT_EQ(MagicPortion::SpellCount, 1) << "no contact, so no refill either";
    // 0.6 seconds in total, past the 0.5 second delay.
    t.StepSeconds(0.2f, kStep);
    EXPECT_FALSE(potion);
    EXPECT_EQ(MagicPortion::SpellCount, 3);
    EXPECT_EQ(PickupSounds(), 1u);
}

TEST_F(Potions, OnlyThePlayerTakesAPotion)
{
    // The same object as a player in all but its tag. With no charges left a tagged one would take
    // the potion, so the tag alone decides here.
    GameObject& crate = Player(0.0f);
    crate.SetTag("Untagged");
    MagicPortion::SpellCount = 0;
    Ref<GameObject> potion = &Potion(0.0f);
    Frames(5);
    EXPECT_TRUE(potion);
    EXPECT_EQ(PickupSounds(), 0u);
}
