/*
 * Drives coin pickup with the shipped hero and coin prefabs in a small physics world. Build stores
 * a balance, adds the counter label, then spawns and settles the hero, whose CoinCollecting
 * becomes the purse under test. A coin is placed on the hero, a few frames let the contact happen,
 * and then the static total, the saved preference, the label and the sound count are compared.
 * Further tests cover spending, the limits of the total, a missing counter and a pickup delay.
 */
#include "game/pickups/Coin.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/pickups/CoinCollecting.h"
#include "game/pickups/PickupComponents.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using game::CoinCollecting;

namespace
{

class Coins : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        Ground({0, -0.5f}, {40, 1});
        sounds = t.app().Get<AudioRecorder>();
    }

    // Must run before a test uses hero, purse or counter. The balance and the label come before
    // the hero, because the purse takes its starting total from the save and needs the label to
    // show it.
    CoinCollecting& Build(int savedCoins, bool withCounter = true)
    {
        PlayerPrefs::SetInt("Coin", savedCoins);
        if (withCounter)
        {
            counter =
                Spawn({{"name", "Collected"}, {"components", {{{"type", "Text"}}}}}, {}).GetComponent<Text>();
        }
        Hero({0, 0.05f, 0});
        purse = hero->GetComponent<CoinCollecting>(); // the shipped hero carries its purse
        EXPECT_NE(purse, nullptr);
        // The hero starts slightly above the ground and is left to land, so coins are placed
        // relative to a resting position.
        EXPECT_TRUE(SettleOnGround());
        // Drops whatever sounded during the setup, so CoinSounds counts from zero.
        sounds->Clear();
        return *purse;
    }

    // The returned reference turns false once the coin is destroyed, which is how the tests see
    // that it was taken.
    Ref<GameObject> CoinAt(const char* prefab, Vector3 position)
    {
        return &Instantiate(*t.app().Get<Assets>()->Load<Prefab>(prefab), position, Quaternion::Identity());
    }
    Ref<GameObject> CoinOnHero(const char* prefab)
    {
        // Half a unit above the hero's own position, so the coin overlaps the hero at once and no
        // walking is needed.
        return CoinAt(prefab, hero->GetTransform().GetPosition() + Vector3{0, 0.5f, 0});
    }
    size_t CoinSounds() const { return sounds->Count("coin", AudioEventKind::OneShot); }

    AudioRecorder* sounds = nullptr;
    Text* counter = nullptr;
    CoinCollecting* purse = nullptr;
};

} // namespace

TEST_F(Coins, GoldAndSilverAddTheirValuesAndTheStoreHoldsTheTotalShown)
{
    Build(7);
    EXPECT_EQ(CoinCollecting::ScoreText, 7) << "the level starts from the saved balance";
    EXPECT_EQ(counter->GetText(), "7");
    struct Row
    {
        const char* prefab;
        int total;
    };
    // Running totals from a start of 7: gold adds 10 for 17, silver 5 for 22, gold again 32.
    const Row rows[] = {{"GoldCoin", 17}, {"SilverCoin", 22}, {"GoldCoin", 32}};
    size_t picked = 0;
    for (const Row& r : rows)
    {
        Ref<GameObject> coin = CoinOnHero(r.prefab);
        Frames(3);
        EXPECT_FALSE(coin) << r.prefab;
        EXPECT_EQ(CoinCollecting::ScoreText, r.total);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), r.total);
        EXPECT_EQ(counter->GetText(), std::to_string(r.total));
        // The expected count goes up by one per row, so a coin that sounded twice would fail here.
        EXPECT_EQ(CoinSounds(), ++picked);
    }
}

// A full purse plus one coin used to wrap to about minus two billion, and that was saved.
TEST_F(Coins, TheSavedTotalStopsAtTheLimitsInsteadOfWrapping)
{
    // Three below the maximum, so a gold coin's 10 would overshoot by 7; the total has to stop at
    // 2147483647.
    CoinCollecting& c = Build(std::numeric_limits<int32_t>::max() - 3);
    CoinOnHero("GoldCoin");
    Frames(3);
    EXPECT_EQ(CoinCollecting::ScoreText, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(counter->GetText(), "2147483647");
    // The smallest int has no positive counterpart in the same type, so negating it in 32 bits
    // would overflow. The result must still be the upper limit.
    c.DecreaseCoinValueFromOUT(std::numeric_limits<int>::min()); // taking away a debt: still the top
    EXPECT_EQ(CoinCollecting::ScoreText, std::numeric_limits<int32_t>::max());
    c.DecreaseCoinValueFromOUT(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CoinCollecting::ScoreText, 0);
    // One above the minimum, less 5, must stop at the minimum. AddInt returns the stored result,
    // so the limit also holds without the purse.
    PlayerPrefs::SetInt("Coin", std::numeric_limits<int32_t>::min() + 1);
    EXPECT_EQ(PlayerPrefs::AddInt("Coin", -5), std::numeric_limits<int32_t>::min());
}

TEST_F(Coins, TheDesignerSetsWhatEachTagIsWorth)
{
    CoinCollecting& c = Build(0);
    c.GoldPoint = 25;
    c.SilverPoint = 1;
    CoinOnHero("GoldCoin");
    Frames(3);
    // The first coin is already gone, so the values add up one at a time: 25 + 1 = 26.
    CoinOnHero("SilverCoin");
    Frames(3);
    EXPECT_EQ(CoinCollecting::ScoreText, 26);
}

TEST_F(Coins, ACoinWithNeitherTagVanishesWithItsSoundAndAddsNothing)
{
    Build(40);
    Ref<GameObject> coin = CoinOnHero("GoldCoin");
    // Changed before any frame runs, so the contact already sees the coin without its tag.
    coin->SetTag("Untagged");
    Frames(3);
    EXPECT_FALSE(coin);
    EXPECT_EQ(CoinSounds(), 1u);
    EXPECT_EQ(CoinCollecting::ScoreText, 40);
    EXPECT_EQ(counter->GetText(), "40");
}

TEST_F(Coins, ACoinTouchedByAnythingButThePlayerStays)
{
    Build(0);
    // Four units to the side of the hero, so only the crate dropped from above can reach it.
    Ref<GameObject> coin = CoinAt("GoldCoin", {4.0f, 0.3f, 0.0f});
    Spawn({{"name", "Crate"},
           {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}},
          {4.0f, 2.0f, 0.0f});
    Frames(60); // the crate falls through the coin and comes to rest on it
    EXPECT_TRUE(coin);
    EXPECT_EQ(CoinSounds(), 0u);
    EXPECT_EQ(CoinCollecting::ScoreText, 0);
}

TEST_F(Coins, SpendingSavesAndShowsTheResultWithNoFloor)
{
    CoinCollecting& c = Build(0);
    struct Row
    {
        int total;
        int spend;
        int left;
    };
    for (const Row& r : {Row{300, 250, 50}, Row{100, 250, -150}, Row{250, 250, 0}})
    {
        // Sets the total directly without saving it, so spending has to start from this static
        // value and not from the preference.
        CoinCollecting::ScoreText = r.total;
        // Spending more than there is goes through: 100 - 250 gives -150, which is saved and shown
        // as it is.
        c.DecreaseCoinValueFromOUT(r.spend);
        EXPECT_EQ(CoinCollecting::ScoreText, r.left);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), r.left);
        EXPECT_EQ(counter->GetText(), std::to_string(r.left));
    }
}

TEST_F(Coins, WithoutACounterCoinsStillCountAndSaveAndTheGapIsLogged)
{
    Build(12, false);
    EXPECT_EQ(CoinCollecting::ScoreText, 12);
    bool warned = false;
    for (const LogLine& l : Log::Lines())
    {
        // Looks for the missing object's name in a warning, so the rest of the wording may change
        // freely.
        warned = warned || (l.level == LogLevel::Warning && l.text.find("Collected") != std::string::npos);
    }
    EXPECT_TRUE(warned);
    CoinOnHero("SilverCoin");
    Frames(3);
    EXPECT_EQ(CoinCollecting::ScoreText, 17);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 17);
}

TEST_F(Coins, TheMenuLabelShowsTheSavedBalanceFromTheNextFrame)
{
    Build(0);
    Text& label =
        *Spawn({{"name", "Balance"}, {"components", {{{"type", "Text"}}, {{"type", "CoinValueSetter"}}}}}, {})
             .GetComponent<Text>();
    Frames(1);
    EXPECT_EQ(label.GetText(), "0");
    PlayerPrefs::SetInt("Coin", 1234);
    // The label still shows the old balance straight after the write, since it is refreshed only
    // when a frame runs.
    EXPECT_EQ(label.GetText(), "0");
    Frames(1);
    EXPECT_EQ(label.GetText(), "1234");
}

TEST_F(Coins, AGivenDelayKeepsACoinOutOfReachUntilItEnds)
{
    Build(0);
    Ref<GameObject> coin = CoinOnHero("GoldCoin");
    // Set before the coin's first frame, so the delay counts from its start.
    coin->GetComponent<game::Coin>()->SecondsToWaitBeforeCollectingCoin = 0.3f;
    t.StepSeconds(0.2f, kStep);
    EXPECT_TRUE(coin) << "the hero stands on it, but it is not yet collectable";
    EXPECT_EQ(CoinCollecting::ScoreText, 0);
    // 0.4 seconds in total, past the 0.3 second delay; the hero has been overlapping the coin all
    // along.
    t.StepSeconds(0.2f, kStep);
    EXPECT_FALSE(coin) << "taken as soon as the delay ends, without the hero moving";
    EXPECT_EQ(CoinCollecting::ScoreText, 10);
}
