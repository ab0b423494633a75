/*
 * Tests buying the three upgrades, the notice each attempt raises, and the price tag that turns
 * into an ownership label. Shop wires an UnlockablesUI to three hidden notices; a purchase reads
 * and writes the stored coins and ownership keys at once, while the static flags in Purchases
 * follow a frame later. Notices are hidden by timed routines, so tests step real seconds to see
 * them go. Each test builds its own app and sets its own balance.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/menus/UnlockablesUI.h"
#include "game/menus/UpgradePriceTag.h"
#include "game/state/Purchases.h"
#include "game/state/SaveKeys.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

struct Shop
{
    testsupport::GameApp g;
    UnlockablesUI* ui = nullptr;
    GameObject* success = nullptr;
    GameObject* owned = nullptr;
    GameObject* poor = nullptr;

    Shop()
    {
        // Purchases carries stored ownership over to the static flags, which the test of the
        // game-wide flags depends on.
        GameObject::Create("Purchases").AddComponent<Purchases>();
        GameObject& panel = GameObject::Create("UnlockablesPanel");
        success = &GameObject::Create("PurchaseSuccess", &panel);
        owned = &GameObject::Create("AlreadyPurchased", &panel);
        poor = &GameObject::Create("NotEnoughCoins", &panel);
        for (GameObject* n : {success, owned, poor})
        {
            n->SetActive(false);
        }
        ui = &panel.AddComponent<UnlockablesUI>();
        ui->PurchaseSuccess = success;
        ui->AlreadyPurchased = owned;
        ui->NotEnoughCoins = poor;
        g.Step(1);
    }
    // Which notice shows: 's', 'o', 'p' or '-' for none.
    char Notice() const
    {
        // Should several notices be active at once, success hides the other two from this result,
        // and owned hides poor.
        return success->ActiveSelf() ? 's' : owned->ActiveSelf() ? 'o' : poor->ActiveSelf() ? 'p' : '-';
    }
};

enum class Upgrade
{
    Spell,
    Heart,
    Charge
};

// Lets the table below name an upgrade as data instead of holding a method pointer.
void Buy(UnlockablesUI& ui, Upgrade u)
{
    switch (u)
    {
    case Upgrade::Spell:
        ui.EnableCastAbility();
        break;
    case Upgrade::Heart:
        ui.IncreaseHealthCapacity();
        break;
    case Upgrade::Charge:
        ui.IncreaseManaCapacity();
        break;
    }
}

} // namespace

// Each row gives a starting balance, keys already stored and a series of taps, with the notice and
// balance expected after each. The prices follow from the rows: 500 for the spell, 1000 for the
// heart, 2000 for the charge. In the fourth row 1500 - 1000 leaves 500, too little for the charge,
// so the balance stays.
TEST(UnlockablesUI, PricesOwnershipAndTheNoticeEachTapGets)
{
    struct Step
    {
        Upgrade upgrade;
        char notice;
        int coinsAfter;
    };
    struct Case
    {
        const char* name;
        int coins;
        std::vector<std::pair<std::string_view, int>> owned;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"exactly the price leaves 0", 500, {}, {{Upgrade::Spell, 's', 0}}},
        {"the coin test comes before ownership",
         499,
         {{SaveKeys::isSpellEnabled, 1}},
         {{Upgrade::Spell, 'p', 499}}},
        {"owned with enough coins", 600, {{SaveKeys::isSpellEnabled, 1}}, {{Upgrade::Spell, 'o', 600}}},
        {"heart then a refused charge", 1500, {}, {{Upgrade::Heart, 's', 500}, {Upgrade::Charge, 'p', 500}}},
        {"the charge without the ability", 2000, {}, {{Upgrade::Charge, 's', 0}}},
        {"a stored 2 is not owned",
         1000,
         {{SaveKeys::isExtraHealthPurchased, 2}},
         {{Upgrade::Heart, 's', 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shop shop;
        // Written after the shop has already run a frame, so the balance must be read at the tap
        // and not remembered from the start.
        PlayerPrefs::SetInt(SaveKeys::Coin, c.coins);
        for (const auto& [key, value] : c.owned)
        {
            PlayerPrefs::SetInt(key, value);
        }
        for (const Step& s : c.steps)
        {
            Buy(*shop.ui, s.upgrade);
            EXPECT_EQ(shop.Notice(), s.notice);
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), s.coinsAfter);
            // Just over the second a notice stays up, so the next tap starts with none showing and
            // Notice() reports that tap alone.
            shop.g.StepSeconds(1.1f);
            EXPECT_EQ(shop.Notice(), '-');
        }
    }
}

TEST(UnlockablesUI, ARefusalLogsItsLineAndChangesNothing)
{
    Shop shop;
    PlayerPrefs::SetInt(SaveKeys::Coin, 499);
    shop.ui->EnableCastAbility();
    EXPECT_TRUE(Log::Contains("Not Enough Coins!"));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::isSpellEnabled, 0), 0);

    // Plenty of coins this time, so ownership alone causes the refusal. The balance must stay at
    // 5000.
    PlayerPrefs::SetInt(SaveKeys::Coin, 5000);
    PlayerPrefs::SetInt(SaveKeys::isExtraSpellPurchases, 1);
    shop.ui->IncreaseManaCapacity();
    EXPECT_TRUE(Log::Contains("Already Purchased!"));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 5000);
}

TEST(UnlockablesUI, ABoughtUpgradeReachesTheGameWideFlagsInTheNextFrame)
{
    Shop shop;
    // 500 + 1000 + 2000, so the three purchases leave exactly 0. No frame runs between them, which
    // shows that each one sees the balance left by the one before.
    PlayerPrefs::SetInt(SaveKeys::Coin, 3500);
    shop.ui->EnableCastAbility();
    shop.ui->IncreaseHealthCapacity();
    shop.ui->IncreaseManaCapacity();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 0);
    shop.g.Step(1);
    EXPECT_TRUE(Purchases::isSpellEnabled);
    EXPECT_TRUE(Purchases::isExtraHealthPurchased);
    EXPECT_TRUE(Purchases::isExtraSpellPurchases);
}

// The notice routines are not merged and wait on real time: two taps half a second apart show one
// notice, hidden one second after the first tap, whether or not the game is paused.
TEST(UnlockablesUI, TwoQuickTapsHideTheNoticeOneRealSecondAfterTheFirst)
{
    // Runs once at normal speed and once paused; the same real times must hold in both.
    for (float scale : {1.0f, 0.0f})
    {
        SCOPED_TRACE(scale);
        Shop shop;
        Time::SetTimeScale(scale);
        PlayerPrefs::SetInt(SaveKeys::Coin, 10);
        shop.ui->EnableCastAbility();
        shop.g.StepSeconds(0.5f);
        shop.ui->EnableCastAbility();
        EXPECT_EQ(shop.Notice(), 'p');
        // Each tap starts its own routine, even though both drive the same notice.
        EXPECT_EQ(shop.ui->RunningRoutineCount(), 2u);
        // Now 0.95 seconds after the first tap; the next step makes it 1.05, past that tap's
        // second. The second tap's routine would end at 1.5.
        shop.g.StepSeconds(0.45f);
        EXPECT_EQ(shop.Notice(), 'p');
        shop.g.StepSeconds(0.1f);
        EXPECT_EQ(shop.Notice(), '-') << "hidden a second after the first tap";
        // At 1.65 seconds the second routine has ended as well. It found the notice already
        // hidden.
        shop.g.StepSeconds(0.6f);
        EXPECT_EQ(shop.ui->RunningRoutineCount(), 0u);
        // The time scale is a global setting, so it is put back before the next pass builds its
        // shop.
        Time::SetTimeScale(1.0f);
    }
}

// The tag looks up its key again as frames pass: it changes to "Owned" one frame after the key is
// stored and returns to the price once the keys are deleted.
TEST(UpgradePriceTag, ShowsThePriceUntilOwned)
{
    testsupport::GameApp g;
    GameObject& o = GameObject::Create("HeartPrice");
    Text& text = o.AddComponent<Text>();
    UpgradePriceTag& tag = o.AddComponent<UpgradePriceTag>();
    tag.key = std::string(SaveKeys::isExtraHealthPurchased);
    tag.price = 1000;
    tag.label = &text;
    g.Step(1);
    EXPECT_EQ(text.GetText(), "1000 coins");
    PlayerPrefs::SetInt(SaveKeys::isExtraHealthPurchased, 1);
    g.Step(1);
    EXPECT_EQ(text.GetText(), "Owned");
    PlayerPrefs::DeleteAll();
    g.Step(1);
    EXPECT_EQ(text.GetText(), "1000 coins");
}
