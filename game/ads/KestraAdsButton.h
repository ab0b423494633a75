#pragma once

#include "game/ads/RewardedAdButton.h"

namespace game
{

/// A rewarded-video button that gives nothing; the service runs in test mode for it.
class KestraAdsButton : public RewardedAdButton
{
public:
    KestraAdsButton() : RewardedAdButton(true) {}
    void HandleShowResult(engine::ShowResult result) override { WatchedToTheEnd(result); }
};

} // namespace game
