/*
 * Samples the controls every frame and feeds the motor at the fixed rate. Update stores the scaled
 * axis and raises jump, and FixedUpdate hands both to the controller. The attack flag lives for a
 * single Update, in which it may start the animation and the cool-down.
 */
#include "game/player/PlayerMovTarvix.h"
#include "game/player/HeroControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/RequiredReferences.h"
#include "engine/input/InputSystem.h"
#include "game/state/SoundEffects.h"

#include <cmath>

namespace game
{

bool PlayerMovTarvix::ReferencesSet()
{
    return (controller && animator) || engine::RequiredReferencesSet(*this);
}

void PlayerMovTarvix::Update()
{
    if (!ReferencesSet())
    {
        return;
    }
    HandleInput();
    HandleAttacks();
    attack = false;
}

void PlayerMovTarvix::FixedUpdate()
{
    if (!ReferencesSet())
    {
        return;
    }
    HandleMovement();
}

void PlayerMovTarvix::HandleInput()
{
    const bool live = HeroControlsLive();
    // Counting the axis as zero when controls are not live stops the hero, instead of leaving the
    // last horizontalMove in force. In play, an axis of -1 with runSpeed 40 gives a move of -40
    // and a Speed parameter of 40.
    float axis = live ? m_horizontal.Raw() : 0.0f;
    horizontalMove = axis * runSpeed;
    m_speedParam.SetFloat(*animator, std::abs(axis * runSpeed));
    if (!live)
    {
        return;
    }
    if (m_fire1.Down())
    {
        attack = true;
    }
    if (m_jumpButton.Down())
    {
        jump = true;
        m_jumpParam.SetBool(*animator, true);
    }
}

void PlayerMovTarvix::HandleAttacks()
{
    if (canAttack && attack)
    {
        m_attackParam.SetBool(*animator, true);
        StartRoutine(Timer());
        return;
    }
    // A press during the cool-down reaches neither branch, so the parameter keeps its value until
    // the next frame without a press.
    if (!attack)
    {
        m_attackParam.SetBool(*animator, false);
    }
}

void PlayerMovTarvix::HandleMovement()
{
    controller->Move(horizontalMove * engine::Time::FixedDeltaTime(), jump);
    // Cleared only after Move has received it, so a press survives frames that have no fixed step
    // and is requested once.
    jump = false;
}

void PlayerMovTarvix::OnLanding()
{
    if (!ReferencesSet())
    {
        return;
    }
    m_fallParam.SetBool(*animator, false);
    m_jumpParam.SetBool(*animator, false);
    PlaySoundEffect(LandingSonund, GetTransform().GetPosition(), 1.0f);
}

void PlayerMovTarvix::ResetAttacks()
{
    attack = false;
}

engine::Routine PlayerMovTarvix::Timer()
{
    canAttack = false;
    co_await engine::WaitSeconds(AttackTime);
    canAttack = true;
}

} // namespace game
