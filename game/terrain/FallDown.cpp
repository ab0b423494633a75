/*
 * Update samples the body's vertical velocity each frame and latches isFalling, and FixedUpdate
 * turns that latch into animator writes. The flag is all that passes between the two, so a fall
 * noticed in a frame reaches the animator at the next fixed step.
 */
#include "game/terrain/FallDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/RequiredReferences.h"

#include <sstream>

namespace game
{

void FallDown::Awake()
{
    rb = GetComponent<engine::Rigidbody2D>();
    anim = GetComponent<engine::Animator>();
}

void FallDown::Update()
{
    if (!engine::RequireReference(*this, bool(rb), "Rigidbody2D"))
    {
        return;
    }
    const float vy = rb->GetVelocity().y;
    currentYPosition = vy;
    // The margin keeps tiny downward jitter from counting as a fall: -0.05 is ignored, -0.2
    // latches the flag.
    if (vy < -0.1f)
    {
        isFalling = true;
        std::ostringstream text;
        text << vy;
        engine::Log::Info(text.str());
    }
}

void FallDown::FixedUpdate()
{
    if (!engine::RequireReference(*this, bool(anim), "Animator"))
    {
        return;
    }
    if (isFalling)
    {
        anim->SetBool("Fall", true);
    }
    ResetAll();
}

void FallDown::ResetAll()
{
    if (anim)
    {
        anim->SetBool("Fall", false);
    }
}

} // namespace game
