/*
 * Runs the shared air actions on each update of the fall state, then on exit clears both
 * parameters they can raise, so neither stays set afterwards.
 */
#include "game/player/PlayerFallBehaviour.h"

#include "engine/anim/Animator.h"
#include "game/player/PlayerJumpBehaviour.h"

namespace game
{

void PlayerFallBehaviour::OnStateUpdate(engine::Animator& animator, int)
{
    StartAirActions(animator);
}

void PlayerFallBehaviour::OnStateExit(engine::Animator& animator, int)
{
    animator.SetBool("boolAttack", false);
    animator.SetBool("Spell", false);
}

} // namespace game
