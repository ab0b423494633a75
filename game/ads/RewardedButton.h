#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>

namespace game
{

/// What the three rewarded-video buttons share, as small steps each of them calls.

/// Finds the button on `owner`'s object and adds `showAd` to its click handlers; then, when the
/// service is supported here, initialises it with `gameId`. Returns the button (empty when none).
engine::Ref<engine::Button> HookRewardedButton(engine::Component& owner, const std::string& gameId,
                                               bool testMode, std::function<void()> showAd);

/// The button is clickable exactly while `placementId` is ready.
void KeepClickableWhileReady(const engine::Ref<engine::Button>& adButton, const std::string& placementId);

/// Shows the placement's content (when it has showable content) with `onFinish` as finish callback.
/// No readiness test: the button is only clickable while the placement is ready.
void ShowRewardedVideo(const std::string& placementId, engine::ShowFinished onFinish);

/// Logs a failed or skipped result; true only for a video watched to the end.
bool WatchedToTheEnd(engine::ShowResult result);

/// A finish callback that reaches `T::HandleShowResult` only while the component still exists.
template <class T> engine::ShowFinished BindShowResult(T& self)
{
    engine::Ref<T> ref(&self);
    return [ref](engine::ShowResult r)
    {
        if (T* t = ref.Get())
        {
            t->HandleShowResult(r);
        }
    };
}

} // namespace game
