#pragma once

#include "game/ads/RewardedAdButton.h"

namespace game
{

/// The shop's free-coins button: a rewarded video watched to the end adds 25 saved coins.
class FreeCoinsAds : public RewardedAdButton
{
public:
    static constexpr int kReward = 25;

    FreeCoinsAds() : RewardedAdButton(false) {}
    void HandleShowResult(engine::ShowResult result) override;
};

} // namespace game
