#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/pickups/CoinCollecting.h"

namespace game
{

/// The revive panel shown at the hero's death: continue for 250 coins (or after a video, handled by the
/// video button's own component), restart the level or leave to the title.
class ReviveMenu : public engine::Component
{
public:
    static constexpr int32_t kRevivePrice = 250;

    engine::Ref<engine::GameObject> ReviveUI;
    engine::Ref<engine::GameObject> NotEnoughCoinsUI;
    engine::Ref<CoinCollecting> coin;
    engine::Ref<engine::Animator> PlayerAnimator;

    void CoinContinue();
    void VideoContinue();
    void Restart();
    void Exit();

private:
    engine::Routine NoCoinsTimer();
};

} // namespace game
