/*
 * Runs the same hook, poll and show steps as FreeCoinsAds, but initialises the service with test
 * mode on.
 */
#include "game/ads/KestraAdsButton.h"

#include "game/ads/AdGameId.h"
#include "game/ads/RewardedButton.h"

namespace game
{

KestraAdsButton::KestraAdsButton() : gameId(AdGameId()) {}

void KestraAdsButton::Start()
{
    adButton = HookRewardedButton(*this, gameId, true, [this] { ShowAd(); });
}

void KestraAdsButton::Update()
{
    KeepClickableWhileReady(adButton, placementId);
}

void KestraAdsButton::ShowAd()
{
    ShowRewardedVideo(placementId, BindShowResult(*this));
}

void KestraAdsButton::HandleShowResult(engine::ShowResult result)
{
    // Called only for its logging; the returned verdict is dropped because no reward depends on
    // it.
    WatchedToTheEnd(result);
}

} // namespace game
