/*
 * Both show calls go through ShowIfReady, which needs a service, a ready placement and content of
 * kind ShowAd, and returns silently when one of them is lacking. The identifier is read in the
 * constructor and handed to the service in Start.
 */
#include "game/ads/AdController.h"

#include "game/ads/AdGameId.h"
#include "game/state/SingleInstance.h"

namespace game
{

AdController::AdController() : store_id(AdGameId()) {}

void AdController::Awake()
{
    ClaimSingleInstance(*this, instance);
}

void AdController::Start()
{
    if (engine::AdService* ads = Ads())
    {
        ads->Initialize(store_id, false);
    }
}

void AdController::ShowVideoAds()
{
    ShowIfReady(video_ad, false);
}

void AdController::ShowRewardedVideoAds()
{
    ShowIfReady(rewarded_video_ad, true);
}

void AdController::AdFinished(engine::ShowResult /*result*/) {}

void AdController::ShowIfReady(const std::string& placement, bool withCallback)
{
    engine::AdService* ads = Ads();
    if (ads == nullptr || !ads->IsReady(placement))
    {
        return;
    }
    std::optional<engine::AdContent> content = ads->GetPlacementContent(placement);
    if (!content || content->kind != engine::AdContentKind::ShowAd)
    {
        return;
    }
    if (!withCallback)
    {
        ads->Show(*content);
        return;
    }
    // The callback keeps a weak handle rather than `this`, so a result that arrives after the
    // controller is destroyed is dropped.
    engine::Ref<AdController> self(this);
    ads->Show(*content,
              [self](engine::ShowResult r)
              {
                  if (AdController* c = self.Get())
                  {
                      c->AdFinished(r);
                  }
              });
}

} // namespace game
