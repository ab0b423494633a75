/*
 * Start adds the click handler and initialises the service, Update copies the placement's
 * readiness to the button, and ShowAd gives the service a callback that ends in the derived
 * class's HandleShowResult. The service is looked up again at each use instead of being stored,
 * and each use copes with null.
 */
#include "game/ads/RewardedAdButton.h"

#include "engine/core/Log.h"
#include "game/ads/AdGameId.h"

namespace game
{

RewardedAdButton::RewardedAdButton(bool testMode) : gameId(AdGameId()), m_testMode(testMode) {}

void RewardedAdButton::Start()
{
    adButton = GetComponent<engine::Button>();
    // An object without a Button skips the hook, but the service is still initialised below.
    if (adButton)
    {
        adButton->OnClick().AddListener([this] { ShowAd(); });
    }
    engine::AdService* ads = Ads();
    if (ads != nullptr && ads->IsSupported())
    {
        ads->Initialize(gameId, m_testMode);
    }
}

void RewardedAdButton::Update()
{
    if (engine::Button* b = adButton.Get())
    {
        engine::AdService* ads = Ads();
        // A missing service counts as not ready, so the button is disabled rather than left as it
        // was.
        b->SetInteractable(ads != nullptr && ads->IsReady(placementId));
    }
}

void RewardedAdButton::ShowAd()
{
    engine::AdService* ads = Ads();
    // A null service gives nullopt, the same as a placement without content, so the one test below
    // covers both.
    std::optional<engine::AdContent> content =
        ads != nullptr ? ads->GetPlacementContent(placementId) : std::nullopt;
    if (!content || content->kind != engine::AdContentKind::ShowAd)
    {
        return;
    }
    // The video may outlast this button (a scene change underneath): the result reaches it only while
    // it still exists.
    engine::Ref<RewardedAdButton> self(this);
    ads->Show(*content,
              [self](engine::ShowResult r)
              {
                  if (RewardedAdButton* b = self.Get())
                  {
                      b->HandleShowResult(r);
                  }
              });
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
    return false;
}

} // namespace game
