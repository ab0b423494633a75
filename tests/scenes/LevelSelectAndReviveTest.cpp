/*
 * Drives the level select, the revive panel and the touch controls in real scenes, and checks them
 * through scene objects, saved prefs and the game's static counters. Prefs that a scene reads on
 * starting are written before it is loaded, so the tests set keys first and load afterwards. The
 * revive tests share one path: load level 1, find the hero, kill it with a hit worth all its hit
 * points, then choose an option on the panel. Loading a scene again replaces its objects, so the
 * hero pointer must then be fetched anew.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/ReviveMenu.h"
#include "game/pickups/CoinCollecting.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "scenes/FlowFixture.h"

#include <map>
#include <string>

using engine::PlayerPrefs;
using flow::Flow;
using game::Health;
using game::MagicPortion;

namespace
{
constexpr int kLevelSelect = 2;
constexpr int kLevel1 = 3;
} // namespace

class LevelSelect : public Flow
{
protected:
    /// "o" for an open level (tile shown, lock hidden), "L" for a locked one, levels 1 to 10.
    std::string Locks()
    {
        // Level 1 is written as open without a lookup; the loop inspects slots 2 to 10.
        std::string s = "o";
        for (int n = 2; n <= 10; ++n)
        {
            const std::string slot = "Canvas/Levels/Slot" + std::to_string(n);
            const bool tile = Find(slot + "/" + std::to_string(n)).ActiveSelf();
            const bool lock = Find(slot + "/Locked").ActiveSelf();
            // Tile and lock must be opposites. If both or neither show, the '?' matches no
            // expected string and marks the slot at fault.
            s += tile && !lock ? 'o' : (!tile && lock ? 'L' : '?');
        }
        return s;
    }
    /// '1' per enabled cage icon, level-major.
    std::string Icons()
    {
        // Cage k of level n is at index (n - 1) * 3 + k - 1, so "Level7,2" is index 19, the
        // twentieth of 30 characters.
        std::string s;
        for (int n = 1; n <= 10; ++n)
        {
            for (int k = 1; k <= 3; ++k)
            {
                const std::string icon = "Canvas/Levels/Slot" + std::to_string(n) + "/" + std::to_string(n) +
                                         "/Cage" + std::to_string(k);
                s += Find(icon).GetComponent<engine::Image>()->IsEnabled() ? '1' : '0';
            }
        }
        return s;
    }
};

TEST_F(LevelSelect, LocksAndIconsFollowOnlyTheirOwnKeysAndOnlyTheValueOne)
{
    struct Case
    {
        const char* what;
        std::map<std::string, int> keys;
        const char* locks;
        const char* icons;
    };
    // The cases keep pointers into this string, so it must outlive them and stay unchanged.
    const std::string none(30, '0');
    // The rows vary one thing at a time: level 4 opens without 2 and 3, a value of 2 counts as not
    // set for locks and cages alike, and a locked level still enables its cage icon.
    const Case cases[] = {
        {"a fresh save", {}, "oLLLLLLLLL", none.c_str()},
        {"after level 1",
         {{"isLevel2Unlocked", 1}, {"Level1,1", 1}, {"Level1,3", 1}},
         "ooLLLLLLLL",
         "101000000000000000000000000000"},
        {"level 4 alone", {{"isLevel4Unlocked", 1}}, "oLLoLLLLLL", none.c_str()},
        {"a value of 2", {{"isLevel2Unlocked", 2}, {"Level1,2", 2}}, "oLLLLLLLLL", none.c_str()},
        {"cages of a locked level", {{"Level7,2", 1}}, "oLLLLLLLLL", "000000000000000000010000000000"},
        {"the last level",
         {{"isLevel10Unlocked", 1}, {"Level10,3", 1}},
         "oLLLLLLLLo",
         "000000000000000000000000000001"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the keys of the previous case, which would otherwise still open levels in this
        // one. The load has to follow the writes, since it is the new scene that shows them.
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.keys)
        {
            PlayerPrefs::SetInt(key, value);
        }
        Load(kLevelSelect);
        EXPECT_EQ(Locks(), c.locks);
        EXPECT_EQ(Icons(), c.icons);
    }
}

TEST_F(LevelSelect, OpenTilesShowTheirRecordsNumberAndCagePictures)
{
    for (int n = 2; n <= 10; ++n)
    {
        PlayerPrefs::SetInt("isLevel" + std::to_string(n) + "Unlocked", 1);
    }
    Load(kLevelSelect);
    for (int n = 1; n <= 10; ++n)
    {
        const std::string tile = "Canvas/Levels/Slot" + std::to_string(n) + "/" + std::to_string(n);
        EXPECT_EQ(Find(tile + "/Caption").GetComponent<engine::Text>()->GetText(), std::to_string(n));
        EXPECT_NE(Find(tile + "/Cage2").GetComponent<engine::Image>()->GetSprite(), nullptr);
    }
}

class Revive : public Flow
{
protected:
    // Tests also call this again by hand after changing upgrade keys, to restart the level with
    // them and refresh the hero pointer.
    void SetUp() override
    {
        Load(kLevel1);
        hero = t.app().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
    }
    void Die()
    {
        // Damage equal to the current hit points kills in one blow, whatever number the upgrades
        // gave. The frame after it lets the panel open.
        hero->GetComponent<Health>()->TakeDamage(Health::Helthval, "Spike");
        Frames(1);
        ASSERT_TRUE(Active("LevelUI/RevivePanel"));
        ASSERT_TRUE(Health::isPlayerDie);
    }
    // The running count and the saved one are separate values, so both are set to agree before a
    // test spends or checks coins.
    void SetCoins(int coins)
    {
        game::CoinCollecting::ScoreText = coins;
        PlayerPrefs::SetInt("Coin", coins);
    }
    engine::GameObject* hero = nullptr;
};

// 250 is exactly the price, so the purchase succeeds and leaves 0; the next test shows that 249 is
// refused.
TEST_F(Revive, TwoHundredFiftyCoinsReviveWhereTheHeroFellAndLeaveNothing)
{
    SetCoins(250);
    const engine::Vector3 fell = hero->GetTransform().GetPosition();
    Die();
    Tap("Coins");
    EXPECT_FALSE(Active("LevelUI/RevivePanel"));
    EXPECT_FALSE(Health::isPlayerDie);
    EXPECT_FALSE(hero->GetComponent<engine::Animator>()->GetBool("Die"));
    EXPECT_EQ(Health::Helthval, 3);
    EXPECT_EQ(game::CoinCollecting::ScoreText, 0);
    // The default of -1 tells a saved 0 apart from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", -1), 0) << "the spend is saved at once";
    EXPECT_EQ(Find("Canvas/HUD/Coins/Collected").GetComponent<engine::Text>()->GetText(), "0");
    EXPECT_LT((hero->GetTransform().GetPosition() - fell).Magnitude(), 0.5f) << "back up where it fell";
}

TEST_F(Revive, TwoHundredFortyNineCoinsShowTheNoticeForOneSecondOfRealTimeEvenWhilePaused)
{
    SetCoins(249);
    Die();
    // With the time scale at zero, game time stands still, so a notice timed by it would never go
    // away.
    engine::Time::SetTimeScale(0.0f);
    Tap("Coins");
    EXPECT_TRUE(Active("LevelUI/RevivePanel/NotEnoughCoins"));
    EXPECT_TRUE(Active("LevelUI/RevivePanel")) << "the panel stays open";
    EXPECT_EQ(game::CoinCollecting::ScoreText, 249);
    EXPECT_EQ(LogCount("NOT Enough Coins"), 1u);
    // The two steps bracket the second: still shown after 0.9, gone after 1.1.
    t.StepSeconds(0.9f);
    EXPECT_TRUE(Active("LevelUI/RevivePanel/NotEnoughCoins"));
    t.StepSeconds(0.2f);
    EXPECT_FALSE(Active("LevelUI/RevivePanel/NotEnoughCoins")) << "hidden after a second of real time";
}

TEST_F(Revive, TheUpgradesDecideTheHitPointsAndChargesOfARevive)
{
    struct Case
    {
        int extraHeart, spell, extraCharge;
        int hitPoints, charges;
    };
    // An extra heart raises 3 hit points to 4. The spell refills to 3 charges, or 4 with the extra
    // one; without the spell the single charge set below remains.
    const Case cases[] = {
        {0, 0, 0, 3, 1}, {1, 0, 0, 4, 1}, {0, 1, 0, 3, 3}, {0, 1, 1, 3, 4}, {1, 1, 1, 4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.extraHeart << c.spell << c.extraCharge);
        PlayerPrefs::SetInt("isExtraHealthPurchased", c.extraHeart);
        PlayerPrefs::SetInt("isSpellEnabled", c.spell);
        PlayerPrefs::SetInt("isExtraSpellPurchases", c.extraCharge);
        // Reloads the level so that it starts with this case's upgrades; it also brings back a
        // living hero after the previous case.
        SetUp();
        SetCoins(300);
        Die();
        // Set after the load and the death so that neither can overwrite it. A known 1 shows
        // whether the revive refilled the charges, to 3 or 4, or left them.
        MagicPortion::SpellCount = 1;
        Find("LevelUI/RevivePanel").GetComponent<game::ReviveMenu>()->CoinContinue();
        EXPECT_EQ(Health::Helthval, c.hitPoints);
        EXPECT_EQ(MagicPortion::SpellCount, c.charges) << "without the spell the charges are left alone";
    }
}

TEST_F(Revive, RestartAndExitClearTheDeathAndRestartWritesThreeCharges)
{
    PlayerPrefs::SetInt("isSpellEnabled", 1);
    PlayerPrefs::SetInt("isExtraSpellPurchases", 1);
    SetUp();
    Die();
    // Starting from zero proves that the 3 checked below was written by Restart itself. That check
    // comes before any frame runs, because the reloaded level then raises the count to 4.
    MagicPortion::SpellCount = 0;
    Find("LevelUI/RevivePanel").GetComponent<game::ReviveMenu>()->Restart();
    EXPECT_EQ(MagicPortion::SpellCount, 3) << "a restart writes 3, the fourth comes with the level's start";
    EXPECT_FALSE(Health::isPlayerDie);
    Frames(2);
    EXPECT_EQ(Scene(), kLevel1);
    EXPECT_EQ(MagicPortion::SpellCount, 4);
    EXPECT_FALSE(Active("LevelUI/RevivePanel"));

    // The restart loaded the scene again, so the old hero pointer no longer belongs to it.
    hero = t.app().FindWithTag("Player");
    Die();
    Tap("Exit");
    EXPECT_EQ(Scene(), 0);
    // Checked before another level is loaded, as that level's start could clear the flag and hide
    // a missing reset.
    EXPECT_FALSE(Health::isPlayerDie) << "cleared for the title too, not only by the next level's start";
    Load(kLevel1);
    EXPECT_FALSE(Active("LevelUI/RevivePanel")) << "any level after an exit starts with the hero alive";
    EXPECT_FALSE(Health::isPlayerDie);
    hero = t.app().FindWithTag("Player");
    const float x = hero->GetTransform().GetPosition().x;
    Input().SetAxis("Horizontal", 1.0f, engine::InputSource::Script);
    Frames(30);
    EXPECT_GT(hero->GetTransform().GetPosition().x, x + 1.0f) << "and under the player's control";
}

TEST_F(Revive, WithoutItsCoinCollectorTheCoinReviveIsRefusedAndNamesTheField)
{
    SetCoins(300);
    Die();
    auto* menu = Find("LevelUI/RevivePanel").GetComponent<game::ReviveMenu>();
    // Takes away the reference the menu needs for payment. The 300 coins would cover the price, so
    // the refusal can only come from the unset field, and the count must stay at 300.
    menu->coin = nullptr;
    menu->CoinContinue();
    EXPECT_TRUE(Health::isPlayerDie) << "no revive the coins were not taken for";
    EXPECT_TRUE(Active("LevelUI/RevivePanel"));
    EXPECT_EQ(game::CoinCollecting::ScoreText, 300);
    EXPECT_EQ(LogCount("ReviveMenu \"LevelUI/RevivePanel\": coin is not set"), 1u);
}

TEST_F(Revive, ADeadHeroIgnoresItsControlsAndThePanelsHideTheTouchControls)
{
    EXPECT_TRUE(Active("Canvas/TouchControls"));
    Die();
    // One more frame after the death gives the touch controls time to react to the open panel.
    Frames(1);
    EXPECT_FALSE(Active("Canvas/TouchControls")) << "hidden behind the revive panel";
    const float x = hero->GetTransform().GetPosition().x;
    Input().SetAxis("Horizontal", 1.0f, engine::InputSource::Script);
    for (int i = 0; i < 30; ++i)
    {
        // Alternating the buttons gives 15 separate presses in 30 frames, where a held button
        // would count as one. The last pass, i = 29, leaves both released.
        Input().SetButton("Jump", i % 2 == 0, engine::InputSource::Script);
        Input().SetButton("Fire1", i % 2 == 0, engine::InputSource::Script);
        Frames(1);
    }
    EXPECT_NEAR(hero->GetTransform().GetPosition().x, x, 0.05f) << "no running";
    EXPECT_LT(hero->GetComponent<engine::Rigidbody2D>()->GetVelocity().y, 0.5f) << "no jumping";
    EXPECT_FALSE(hero->GetComponent<engine::Animator>()->GetBool("boolAttack")) << "no striking";
    // The scripted axis keeps its value until changed, so it is zeroed before the revive;
    // otherwise the hero would run off once it obeys again.
    Input().SetAxis("Horizontal", 0.0f, engine::InputSource::Script);

    SetCoins(250);
    Tap("Coins");
    Frames(1);
    EXPECT_TRUE(Active("Canvas/TouchControls")) << "back once the panel is gone";
    // The panels are switched on directly, without playing up to them, since only the controls'
    // reaction to an open panel matters here. Each change gets a frame to take effect.
    for (const char* panel : {"PausePanel", "LevelCompletePanel", "ToBeContinuedPanel"})
    {
        Find(std::string("LevelUI/") + panel).SetActive(true);
        Frames(1);
        EXPECT_FALSE(Active("Canvas/TouchControls")) << panel;
        Find(std::string("LevelUI/") + panel).SetActive(false);
        Frames(1);
        EXPECT_TRUE(Active("Canvas/TouchControls")) << panel;
    }
}

// Built on Flow and not on Revive, whose SetUp would already have loaded the level before the key
// is written. No frame is stepped after the load, so the control has to be right from the start.
TEST_F(Flow, ALevelStartedDirectlySeesTheSpellBoughtBeforeIt)
{
    PlayerPrefs::SetInt("isSpellEnabled", 1);
    Load(kLevel1);
    EXPECT_TRUE(Active("Canvas/TouchControls/Spell")) << "the spell control shows from the first frame";
}
