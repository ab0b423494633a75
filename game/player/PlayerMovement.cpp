/*
 * Drives a rigid body from the fixed step, setting its horizontal velocity outright and keeping
 * the vertical one. Any collision marks it grounded, and DoJump clears that mark. Start must have
 * found a Rigidbody2D on the same object, since rb is used unchecked.
 */
#include "game/player/PlayerMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include <cmath>

namespace game
{

void PlayerMovement::Start()
{
    rb = GetComponent<engine::Rigidbody2D>();
    Jump = {0.0f, JumpSpeed};
}

void PlayerMovement::OnCollisionEnter2D(const engine::Collision2D&)
{
    isGrounded = true;
}

void PlayerMovement::FixedUpdate()
{
    float step = engine::Time::FixedDeltaTime();
    float h = engine::Input::GetAxisRaw("Horizontal") * speed;
    rb->SetVelocity({h * step, rb->GetVelocity().y});
    if (animator)
    {
        animator->SetFloat("Speed", std::abs(h));
    }
    if (!engine::Input::GetButtonDown("Jump"))
    {
        return;
    }
    // A grounded jump restarts the count and leaves it at 1; with maxJumps 2 one more is allowed
    // in the air, and a third is refused.
    if (isGrounded)
    {
        numOfJumps = 0;
        DoJump();
    }
    else if (numOfJumps < maxJumps)
    {
        DoJump();
    }
}

void PlayerMovement::DoJump()
{
    float step = engine::Time::FixedDeltaTime();
    // Zeroing the vertical speed first gives a jump made while falling the same push as one from
    // rest.
    rb->SetVelocity({rb->GetVelocity().x, 0.0f});
    rb->AddForce(Jump * JumpSpeed * step, engine::ForceMode2D::Force);
    if (animator)
    {
        animator->SetBool("Jump", true);
    }
    isGrounded = false;
    ++numOfJumps;
}

} // namespace game
