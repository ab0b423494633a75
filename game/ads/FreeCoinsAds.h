#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

#include <string>

namespace game
{

/// The shop's free-coins button: a rewarded video watched to the end adds 25 saved coins.
class FreeCoinsAds : public engine::Component
{
public:
    static constexpr int kReward = 25;

    FreeCoinsAds();

    void Start() override;
    void Update() override;
    void ShowAd();
    void HandleShowResult(engine::ShowResult result);

private:
    std::string placementId = "rewardedVideo";
    std::string gameId;
    engine::Ref<engine::Button> adButton;
};

} // namespace game
