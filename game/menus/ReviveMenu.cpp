/*
 * Carries out the choice made after the hero's death: pay and go on in place, reload the level, or
 * leave for scene 0. The hero's state is held in statics of Health and MagicPortion, which do not
 * belong to a scene, so it is reset here by hand. All three paths clear isPlayerDie.
 */
#include "game/menus/ReviveMenu.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/PauseMenu.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "game/state/Purchases.h"

namespace game
{

void ReviveMenu::CoinContinue()
{
    // A total equal to the price is enough: 250 coins pass, 249 get the notice.
    if (CoinCollecting::ScoreText < kRevivePrice)
    {
        engine::Log::Info("NOT Enough Coins");
        StartRoutine(NoCoinsTimer());
        return;
    }
    CoinCollecting* purse = coin.Get();
    if (purse == nullptr)
    {
        // Without the collector the price could be neither taken nor saved: no revive for free.
        engine::Log::Error("ReviveMenu \"" + GetGameObject().GetPath() + "\": coin is not set");
        return;
    }
    // The price is taken only after both early returns, so a refused revive leaves the coins and
    // the hero untouched.
    purse->DecreaseCoinValueFromOUT(kRevivePrice);
    if (engine::GameObject* panel = ReviveUI.Get())
    {
        panel->SetActive(false);
    }
    Health::isPlayerDie = false;
    if (engine::Animator* animator = PlayerAnimator.Get())
    {
        animator->SetBool("Die", false);
    }
    Health::Helthval = Purchases::isExtraHealthPurchased ? 4 : 3;
    // Without the spell ability the count is left alone; with it the count becomes 3, or 4 with
    // the extra charge.
    if (Purchases::isSpellEnabled)
    {
        MagicPortion::SpellCount = 3;
        if (Purchases::isExtraSpellPurchases)
        {
            MagicPortion::SpellCount = 4;
        }
    }
}

void ReviveMenu::VideoContinue() {}

void ReviveMenu::Restart()
{
    Health::isPlayerDie = false;
    Health::Helthval = Purchases::isExtraHealthPurchased ? 4 : 3;
    if (Purchases::isSpellEnabled)
    {
        MagicPortion::SpellCount = 3;
    }
    // A pause left on would freeze the reloaded level with no pause panel to undo it.
    PauseMenu::ClearPause();
    engine::App& app = engine::App::Instance();
    app.LoadScene(app.GetActiveSceneIndex());
}

void ReviveMenu::Exit()
{
    Health::isPlayerDie = false;
    PauseMenu::ClearPause();
    engine::App::Instance().LoadScene(0);
}

engine::Routine ReviveMenu::NoCoinsTimer()
{
    if (engine::GameObject* notice = NotEnoughCoinsUI.Get())
    {
        notice->SetActive(true);
    }
    // Real time, so the notice still goes away while the time scale is 0. The reference is
    // resolved again after the wait instead of keeping a raw pointer across it.
    co_await engine::WaitRealSeconds(1.0);
    if (engine::GameObject* notice = NotEnoughCoinsUI.Get())
    {
        notice->SetActive(false);
    }
}

} // namespace game
