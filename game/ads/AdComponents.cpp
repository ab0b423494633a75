/*
 * Registers the advertising components under string names, along with the methods and fields that
 * can be reached by name.
 */
#include "game/ads/AdComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ads/AdController.h"
#include "game/ads/FreeCoinsAds.h"
#include "game/ads/KestraAdsButton.h"
#include "game/ads/ReviveAd.h"
#include "game/ads/VideoAdTriggerer.h"

namespace game
{

void RegisterAdComponents(engine::ComponentRegistry& registry)
{
    registry.Register<AdController>("AdController")
        .Method("ShowVideoAds", &AdController::ShowVideoAds)
        .Method("ShowRewardedVideoAds", &AdController::ShowRewardedVideoAds);
    // The strings are separate from the C++ identifiers, so renaming a member leaves its
    // registered name unchanged until the string is edited too.
    registry.Register<VideoAdTriggerer>("VideoAdTriggerer")
        .Method("VideoAdsTrigger", &VideoAdTriggerer::VideoAdsTrigger);
    registry.Register<FreeCoinsAds>("FreeCoinsAds").Method("ShowAd", &FreeCoinsAds::ShowAd);
    registry.Register<KestraAdsButton>("KestraAdsButton");
    registry.Register<ReviveAd>("ReviveAd")
        .Field("ReviveUI", &ReviveAd::ReviveUI)
        .Field("PlayerAnimator", &ReviveAd::PlayerAnimator);
}

} // namespace game
