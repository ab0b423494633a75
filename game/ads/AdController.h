#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"

#include <string>

namespace game
{

/// Shows interstitial videos on request and, bound to a button, a rewarded video without a reward.
/// Persistent: one per run.
class AdController : public engine::Component
{
public:
    static inline engine::Ref<AdController> instance;

    AdController();

    void Awake() override;
    /// Initialises the service with the game identifier, test mode off.
    void Start() override;

    /// Shows an interstitial when "video" is ready and holds showable content.
    void ShowVideoAds();
    /// The same for "rewardedVideo", with AdFinished as its finish callback.
    void ShowRewardedVideoAds();
    /// The finish callback of the rewarded call: nothing is given.
    void AdFinished(engine::ShowResult result);

private:
    void ShowIfReady(const std::string& placement, bool withCallback);

    std::string store_id;
    std::string video_ad = "video";
    std::string rewarded_video_ad = "rewardedVideo";
};

} // namespace game
