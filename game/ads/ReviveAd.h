#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ads/RewardedAdButton.h"

namespace game
{

/// The revive panel's video button: a rewarded video watched to the end puts the hero back on its feet
/// where it fell, with full hit points, for no coins.
class ReviveAd : public RewardedAdButton
{
public:
    engine::Ref<engine::GameObject> ReviveUI;
    engine::Ref<engine::Animator> PlayerAnimator;

    ReviveAd() : RewardedAdButton(false) {}
    void Start() override;
    void HandleShowResult(engine::ShowResult result) override;
};

} // namespace game
