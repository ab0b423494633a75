#include "game/enemies/EnemyFollow.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game
{

void EnemyFollow::Start()
{
    target = engine::App::Instance().FindWithTag("Player");
}

void EnemyFollow::Update()
{
    const engine::GameObject* goal = target.Get();
    if (goal == nullptr)
    {
        return;
    }
    engine::Transform& self = GetTransform();
    const engine::Vector3 from{self.GetPosition().XY()};
    const engine::Vector3 to{goal->GetTransform().GetPosition().XY()};
    if ((to - from).Magnitude() < stoppingDistance)
    {
        // Chasing happens in the play plane: the step leaves the monster at depth 0.
        self.SetPosition(engine::Vector3::MoveTowards(from, to, speed * engine::Time::DeltaTime()));
    }
}

} // namespace game
