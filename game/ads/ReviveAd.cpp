#include "game/ads/ReviveAd.h"

#include "engine/core/App.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "game/state/Purchases.h"

namespace game
{

void ReviveAd::Start()
{
    // The revive panel comes from the shared level interface, which cannot name the level's hero: an
    // animator left unset in the data is the one on the object tagged "Player".
    if (PlayerAnimator.IsUnset())
    {
        if (engine::GameObject* player = engine::App::Instance().FindWithTag("Player"))
        {
            PlayerAnimator = player->GetComponent<engine::Animator>();
        }
    }
    RewardedAdButton::Start();
}

void ReviveAd::HandleShowResult(engine::ShowResult result)
{
    if (!WatchedToTheEnd(result))
    {
        return;
    }
    if (engine::GameObject* panel = ReviveUI.Get())
    {
        panel->SetActive(false);
    }
    Health::isPlayerDie = false;
    if (engine::Animator* animator = PlayerAnimator.Get())
    {
        animator->SetBool("Die", false);
    }
    if (Purchases::isSpellEnabled)
    {
        MagicPortion::SpellCount = 3;
        if (Purchases::isExtraSpellPurchases)
        {
            MagicPortion::SpellCount = 4;
        }
    }
    Health::Helthval = Purchases::isExtraHealthPurchased ? 4 : 3;
}

} // namespace game
