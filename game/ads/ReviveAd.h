#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

#include <string>

namespace game
{

/// The revive panel's video button: a rewarded video watched to the end puts the hero back on its feet
/// where it fell, with full hit points, for no coins.
class ReviveAd : public engine::Component
{
public:
    engine::Ref<engine::GameObject> ReviveUI;
    engine::Ref<engine::Animator> PlayerAnimator;

    ReviveAd();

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
