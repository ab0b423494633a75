/*
 * Opens and closes a one-way platform through the effector's rotational offset: contact with the
 * hero while "down" is held sets 180 degrees, and a fixed step with "Jump" held sets it back to 0.
 * The contact ending does not restore the offset.
 */
#include "game/terrain/VerticalPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace game
{

void VerticalPlatform::Start()
{
    platformEffector = GetComponent<engine::PlatformEffector2D>();
    // The result is not needed here, since each later use of the effector checks it again.
    engine::RequireReference(*this, bool(platformEffector), "PlatformEffector2D");
}

void VerticalPlatform::FixedUpdate()
{
    if (engine::RequireReference(*this, bool(platformEffector), "PlatformEffector2D") &&
        engine::Input::GetButton("Jump"))
    {
        platformEffector->SetRotationalOffset(0.0f);
    }
}

void VerticalPlatform::OnCollisionStay2D(const engine::Collision2D& collision)
{
    if (collision.collider != nullptr && collision.collider->GetGameObject().GetName() == "Player")
    {
        HandleOneWayPlatform();
    }
}

void VerticalPlatform::HandleOneWayPlatform()
{
    if (!engine::RequiredReferencesSet(*this) ||
        !engine::RequireReference(*this, bool(platformEffector), "PlatformEffector2D"))
    {
        return;
    }
    // Every layer-0 state except Player_run lets the drop through, not just an idle one.
    if (animator->CurrentStateName(0) != "Player_run" && engine::Input::GetButton("down"))
    {
        // Half a turn points the solid side of the one-way surface downward, so the hero above is
        // no longer held.
        platformEffector->SetRotationalOffset(180.0f);
        animator->SetBool("Fall", true);
    }
}

} // namespace game
