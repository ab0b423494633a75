/*
 * Sells three upgrades through one method, Buy, working directly on the saved values in
 * PlayerPrefs. Each public method only picks a price and a key. Buy then ends in one of three
 * ways, too few coins, already owned or sold, and starts the routine that shows the matching
 * notice.
 */
#include "game/menus/UnlockablesUI.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"

namespace game
{

namespace
{

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown)
{
    if (engine::GameObject* p = panel.Get())
    {
        p->SetActive(shown);
    }
}

} // namespace

// The panel is taken by value so that the coroutine holds its own copy during the wait; a
// reference could outlive the object it points to.
engine::Routine ShowNoticeForARealSecond(engine::Ref<engine::GameObject> panel)
{
    SetShown(panel, true);
    co_await engine::WaitRealSeconds(1.0);
    SetShown(panel, false);
}

void UnlockablesUI::EnableCastAbility()
{
    Buy(kSpellPrice, SaveKeys::isSpellEnabled);
}

void UnlockablesUI::IncreaseHealthCapacity()
{
    Buy(kHeartPrice, SaveKeys::isExtraHealthPurchased);
}

void UnlockablesUI::IncreaseManaCapacity()
{
    Buy(kChargePrice, SaveKeys::isExtraSpellPurchases);
}

void UnlockablesUI::Buy(int price, std::string_view key)
{
    // The price is tested before ownership: an owned upgrade still answers "not enough" when the total
    // is below its price.
    if (engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0) < price)
    {
        engine::Log::Info("Not Enough Coins!");
        StartRoutine(noEnoughCoins());
        return;
    }
    if (engine::PlayerPrefs::GetInt(key, 0) == 1)
    {
        StartRoutine(alreadyPurchased());
        engine::Log::Info("Already Purchased!");
        return;
    }
    // The first test keeps the total from going below zero: 1200 coins less 1000 for the heart
    // leaves 200.
    engine::PlayerPrefs::SetInt(SaveKeys::Coin, engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0) - price);
    engine::PlayerPrefs::SetInt(key, 1);
    StartRoutine(successPurchase());
}

// Not a coroutine itself: it passes on the routine that ShowNoticeForARealSecond creates, as the
// two methods below do.
engine::Routine UnlockablesUI::noEnoughCoins()
{
    return ShowNoticeForARealSecond(NotEnoughCoins);
}

engine::Routine UnlockablesUI::alreadyPurchased()
{
    return ShowNoticeForARealSecond(AlreadyPurchased);
}

engine::Routine UnlockablesUI::successPurchase()
{
    return ShowNoticeForARealSecond(PurchaseSuccess);
}

} // namespace game
