/*
 * Carries the hero by parenting: contact start sets the motion flag and makes the hero's object a
 * child of the platform, fixed steps then move the platform, and contact end or disabling undoes
 * both. m_rider remembers who was attached, so that LetGo can release the hero without a collision
 * to name it.
 */
#include "game/terrain/MoveOnTouch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace game
{

namespace
{
// The null tests matter to the callers, which dereference collision.collider as soon as this
// returns true.
bool IsPlayer(const engine::Collision2D& c)
{
    return c.gameObject != nullptr && c.gameObject->CompareTag("Player") && c.collider != nullptr;
}
} // namespace

void MoveOnTouch::Start()
{
    velocity = {1.0f, 0.0f, 0.0f};
}

void MoveOnTouch::FixedUpdate()
{
    if (isMoving)
    {
        engine::Transform& self = GetTransform();
        // At a delta of 0.02 s the start velocity adds 0.02 to x, and a parented rider moves
        // along.
        self.SetPosition(self.GetPosition() + velocity * engine::Time::DeltaTime());
    }
}

void MoveOnTouch::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (!IsPlayer(collision))
    {
        return;
    }
    isMoving = true;
    engine::GameObject& rider = collision.collider->GetGameObject();
    rider.GetTransform().SetParent(&GetTransform(), true);
    m_rider = &rider;
}

void MoveOnTouch::OnCollisionExit2D(const engine::Collision2D& collision)
{
    if (!IsPlayer(collision))
    {
        return;
    }
    engine::GameObject& rider = collision.collider->GetGameObject();
    // Only undo our own parenting: the rider may have been handed to another platform meanwhile.
    if (rider.GetTransform().GetParent() == &GetTransform())
    {
        rider.GetTransform().SetParent(nullptr, true);
    }
    m_rider = nullptr;
    isMoving = false;
}

void MoveOnTouch::LetGo()
{
    engine::GameObject* rider = m_rider.Get();
    // By now the rider may be gone or have another parent; only a child of this platform is
    // detached.
    if (rider != nullptr && rider->GetTransform().GetParent() == &GetTransform())
    {
        rider->GetTransform().SetParent(nullptr, true);
    }
    m_rider = nullptr;
    isMoving = false;
}

void MoveOnTouch::OnDisable()
{
    LetGo();
}

} // namespace game
