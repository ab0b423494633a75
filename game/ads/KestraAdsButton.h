#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

#include <string>

namespace game
{

/// A rewarded-video button that gives nothing: the service runs in test mode for it.
class KestraAdsButton : public engine::Component
{
public:
    KestraAdsButton();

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
