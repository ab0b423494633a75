/*
 * Gives animator layer 1 full weight from entry to exit of the jump state, and turns sword and
 * spell presses into animator parameters meanwhile.
 */
#include "game/player/PlayerJumpBehaviour.h"
#include "game/player/HeroControls.h"

#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"

namespace game
{

void StartAirActions(engine::Animator& animator)
{
    // Presses made while dead or paused must not start an animation.
    if (!HeroControlsLive())
    {
        return;
    }
    if (engine::Input::GetButtonDown("Fire1"))
    {
        animator.SetBool("boolAttack", true);
    }
    if (engine::Input::GetButtonDown("Fire2"))
    {
        animator.SetBool("Spell", true);
    }
}

void PlayerJumpBehaviour::OnStateEnter(engine::Animator& animator, int)
{
    animator.SetLayerWeight(1, 1.0f);
}

void PlayerJumpBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    StartAirActions(animator);
}

void PlayerJumpBehaviour::OnStateExit(engine::Animator& animator, int)
{
    // Only the layer weight is undone here; the parameters raised in the air are left for
    // PlayerFallBehaviour to clear.
    animator.SetLayerWeight(1, 0.0f);
}

} // namespace game
