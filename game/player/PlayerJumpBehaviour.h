#pragma once

#include "engine/anim/StateHook.h"

namespace game
{

/// On the hero's jump state: raises the jump overlay layer while airborne and lets the sword and spell
/// buttons start their animations in the air.
class PlayerJumpBehaviour : public engine::StateHook
{
public:
    void OnStateEnter(engine::Animator& animator, int layer) override;
    void OnStateUpdate(engine::Animator& animator, int layer) override;
    void OnStateExit(engine::Animator& animator, int layer) override;
};

/// The in-air attack and spell buttons shared by the jump and fall states.
void StartAirActions(engine::Animator& animator);

} // namespace game
