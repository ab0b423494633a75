/*
 * Walks and looks for the marker in the frame update, but turns in the fixed step, with hitinfo
 * carrying the ray's result between them. The walk follows the object's own x axis, so turning the
 * object is enough to reverse it.
 */
#include "game/enemies/EnemyPatrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace game
{

void EnemyPatrol::Update()
{
    GetTransform().Translate({speed * engine::Time::DeltaTime(), 0.0f, 0.0f});
    const engine::GameObject* origin = t.Get();
    if (origin == nullptr)
    {
        return;
    }
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin->GetTransform().GetPosition().XY(), {1.0f, 0.0f}, raylength);
    hitinfo = hit.collider;
}

void EnemyPatrol::FixedUpdate()
{
    ColliderChecker();
}

void EnemyPatrol::ColliderChecker()
{
    const engine::Collider2D* hit = hitinfo.Get();
    if (hit == nullptr || !hit->GetGameObject().CompareTag("EPChecker"))
    {
        return;
    }
    // Both branches set an absolute rotation, so repeated turns add up no error, but any other
    // tilt is lost.
    if (facingRight)
    {
        GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, -180.0f, 0.0f));
        facingRight = false;
    }
    else
    {
        GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
        facingRight = true;
    }
}

} // namespace game
