/*
 * A trigger entry by the probe starts the bounce animation and launches the hero; the animation
 * later calls BounceDone to lower the flag again.
 */
#include "game/terrain/SpringJump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/RequiredReferences.h"
#include "engine/physics/Collider2D.h"

namespace game
{

void SpringJump::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.GetGameObject().CompareTag("SpringCheck"))
    {
        return;
    }
    if (!engine::RequiredReferencesSet(*this))
    {
        return;
    }
    // The bounce sits on layer 1, which adds nothing to the pose while its weight is zero.
    animator->SetLayerWeight(1, 1.0f);
    animator->SetBool("Jump", true);
    springcheck();
}

void SpringJump::springcheck()
{
    engine::Rigidbody2D& body = *player;
    // Only y is zeroed, so the hero keeps the sideways speed.
    body.SetVelocity({body.GetVelocity().x, 0.0f});
    // For example, speed 500 with a 0.02 s step gives an impulse of 10.
    body.AddForce({0.0f, speed * engine::Time::DeltaTime()}, engine::ForceMode2D::Impulse);
}

void SpringJump::BounceDone()
{
    if (animator)
    {
        animator->SetBool("Jump", false);
    }
}

} // namespace game
