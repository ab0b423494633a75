#include "game/enemies/ExPatrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game
{

namespace
{
engine::Vector3 XOnly(const engine::Ref<engine::GameObject>& marker)
{
    const engine::GameObject* m = marker.Get();
    return m ? engine::Vector3{m->GetTransform().GetPosition().x, 0.0f, 0.0f} : engine::Vector3{};
}
} // namespace

void ExPatrol::Start()
{
    pointAPosition = XOnly(pointA);
    pointBPosition = XOnly(pointB);
}

void ExPatrol::Update()
{
    engine::Transform& self = GetTransform();
    // Read once: a monster under a parent works its world position out through the whole chain.
    const engine::Vector3 position = self.GetPosition();
    const engine::Vector3 before{position.x, 0.0f, 0.0f};
    const engine::GameObject* goal = (isRight ? pointB : pointA).Get();
    if (goal == nullptr)
    {
        return;
    }
    // A straight step in 3D: a monster standing higher or lower than its marker walks the slant.
    self.SetPosition(engine::Vector3::MoveTowards(position, goal->GetTransform().GetPosition(),
                                                  speed * engine::Time::DeltaTime()));
    if (isRight && before == pointBPosition)
    {
        self.SetRotation(engine::Quaternion::Euler(0.0f, -180.0f, 0.0f));
        isRight = false;
    }
    else if (!isRight && before == pointAPosition)
    {
        self.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
        isRight = true;
    }
}

} // namespace game
