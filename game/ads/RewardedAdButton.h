#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

#include <string>

namespace game
{

/// What the rewarded-video buttons share: at start the button on the same object gets ShowAd as a click
/// handler and the service is initialised; every frame the button is clickable exactly while the
/// placement is ready; a click shows the placement's video with HandleShowResult as finish callback.
class RewardedAdButton : public engine::Component
{
public:
    void Start() override;
    void Update() override;
    /// No readiness test: the button is only clickable while the placement is ready. A placement
    /// without showable content shows nothing.
    void ShowAd();
    /// What a finished, skipped or failed video gives.
    virtual void HandleShowResult(engine::ShowResult result) = 0;

protected:
    /// `testMode` is what the button initialises the service with.
    explicit RewardedAdButton(bool testMode);

private:
    std::string placementId = "rewardedVideo";
    std::string gameId;
    engine::Ref<engine::Button> adButton;
    bool m_testMode;
};

/// Logs a failed or skipped result; true only for a video watched to the end.
bool WatchedToTheEnd(engine::ShowResult result);

} // namespace game
