/*
 * Ties a rewarded video to reviving the player: only a finished result gets past the first test
 * and resets the static health and spell state. The panel and the animator are each optional, and
 * a missing one skips just its own step.
 */
#include "game/ads/ReviveAd.h"

#include "game/ads/AdGameId.h"
#include "game/ads/RewardedButton.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "game/state/Purchases.h"

namespace game
{

ReviveAd::ReviveAd() : gameId(AdGameId()) {}

void ReviveAd::Start()
{
    adButton = HookRewardedButton(*this, gameId, false, [this] { ShowAd(); });
}

void ReviveAd::Update()
{
    KeepClickableWhileReady(adButton, placementId);
}

void ReviveAd::ShowAd()
{
    ShowRewardedVideo(placementId, BindShowResult(*this));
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
    // Without the spell enabled the count stays as it was.
    if (Purchases::isSpellEnabled)
    {
        MagicPortion::SpellCount = 3;
        if (Purchases::isExtraSpellPurchases)
        {
            MagicPortion::SpellCount = 4;
        }
    }
    // Set outright, not added to, so points left over from before do not matter.
    Health::Helthval = Purchases::isExtraHealthPurchased ? 4 : 3;
}

} // namespace game
