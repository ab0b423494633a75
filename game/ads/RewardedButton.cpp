/*
 * Free functions that carry a rewarded button from hook-up to result and hold no state: the caller
 * keeps the button handle and the placement name and passes them in. HookRewardedButton belongs in
 * Start, since each call adds another click listener, and KeepClickableWhileReady in Update.
 * ShowRewardedVideo runs from the click.
 */
#include "game/ads/RewardedButton.h"

#include "engine/core/Log.h"
#include "game/ads/AdGameId.h"

namespace game
{

engine::Ref<engine::Button> HookRewardedButton(engine::Component& owner, const std::string& gameId,
                                               bool testMode, std::function<void()> showAd)
{
    engine::Ref<engine::Button> adButton = owner.GetComponent<engine::Button>();
    if (adButton)
    {
        adButton->OnClick().AddListener(std::move(showAd));
    }
    // Initialisation does not depend on the button and also runs when none was found.
    engine::AdService* ads = Ads();
    if (ads != nullptr && ads->IsSupported())
    {
        ads->Initialize(gameId, testMode);
    }
    return adButton;
}

void KeepClickableWhileReady(const engine::Ref<engine::Button>& adButton, const std::string& placementId)
{
    if (engine::Button* b = adButton.Get())
    {
        engine::AdService* ads = Ads();
        b->SetInteractable(ads != nullptr && ads->IsReady(placementId));
    }
}

void ShowRewardedVideo(const std::string& placementId, engine::ShowFinished onFinish)
{
    engine::AdService* ads = Ads();
    if (ads == nullptr)
    {
        return;
    }
    std::optional<engine::AdContent> content = ads->GetPlacementContent(placementId);
    // On this return, as on the one above, onFinish is dropped uncalled, so a caller cannot count
    // on a result for every click.
    if (!content || content->kind != engine::AdContentKind::ShowAd)
    {
        return;
    }
    ads->Show(*content, std::move(onFinish));
}

bool WatchedToTheEnd(engine::ShowResult result)
{
    switch (result)
    {
    case engine::ShowResult::Failed:
        engine::Log::Error("Video failed to show");
        return false;
    case engine::ShowResult::Skipped:
        engine::Log::Warning("The player skipped the video - DO NOT REWARD!");
        return false;
    case engine::ShowResult::Finished:
        return true;
    }
    // Reached only by a value outside the three cases; it counts as not watched and is not logged.
    return false;
}

} // namespace game
