#pragma once

#include "engine/anim/StateHook.h"

namespace game
{

/// On the hero's fall state: the in-air sword and spell buttons, and clearing both when the fall ends.
class PlayerFallBehaviour : public engine::StateHook
{
public:
    void OnStateUpdate(engine::Animator& animator, int layer) override;
    void OnStateExit(engine::Animator& animator, int layer) override;
};

} // namespace game
