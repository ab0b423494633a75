#include "game/terrain/VerticalPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/terrain/UnsetReference.h"

namespace game
{

void VerticalPlatform::Start()
{
    platformEffector = GetComponent<engine::PlatformEffector2D>();
    ReportUnset(*this, "VerticalPlatform", "platformEffector", bool(platformEffector), m_warned);
}

void VerticalPlatform::FixedUpdate()
{
    if (platformEffector && engine::Input::GetButton("Jump"))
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
    if (!platformEffector || ReportUnset(*this, "VerticalPlatform", "animator", bool(animator), m_warned))
    {
        return;
    }
    if (animator->CurrentStateName(0) != "Player_run" && engine::Input::GetButton("down"))
    {
        platformEffector->SetRotationalOffset(180.0f);
        animator->SetBool("Fall", true);
    }
}

} // namespace game
