/*
 * Start hooks the click, Update keeps the button in step with the placement, and BindShowResult
 * brings the outcome back to HandleShowResult, which pays the coins.
 */
#include "game/ads/FreeCoinsAds.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdGameId.h"
#include "game/ads/RewardedButton.h"
#include "game/state/SaveKeys.h"

namespace game
{

FreeCoinsAds::FreeCoinsAds() : gameId(AdGameId()) {}

void FreeCoinsAds::Start()
{
    adButton = HookRewardedButton(*this, gameId, false, [this] { ShowAd(); });
}

void FreeCoinsAds::Update()
{
    KeepClickableWhileReady(adButton, placementId);
}

void FreeCoinsAds::ShowAd()
{
    ShowRewardedVideo(placementId, BindShowResult(*this));
}

void FreeCoinsAds::HandleShowResult(engine::ShowResult result)
{
    if (WatchedToTheEnd(result))
    {
        // A missing entry counts as 0, so a first reward stores 25; with 40 saved it stores 65.
        engine::PlayerPrefs::SetInt(SaveKeys::Coin, engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0) + kReward);
    }
}

} // namespace game
