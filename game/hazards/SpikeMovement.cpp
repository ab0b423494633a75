#include "game/hazards/SpikeMovement.h"

#include "engine/core/Transform.h"

namespace game
{

namespace
{
bool Differ(engine::Vector3 a, engine::Vector3 b)
{
    return (a - b).SqrMagnitude() >= 1e-10f;
}
} // namespace

void SpikeMovement::Start()
{
    const engine::Vector3 at = GetTransform().GetPosition();
    start = {at.x, startPos, at.z};
    target = {at.x, targetPos, at.z};
}

void SpikeMovement::Update()
{
    StartRoutine(timer());
}

engine::Routine SpikeMovement::timer()
{
    engine::Transform& self = GetTransform();
    const engine::Vector3 pos = self.GetPosition();
    if (Differ(pos, target))
    {
        self.SetPosition(engine::Vector3::MoveTowards(pos, target, speed));
        co_return;
    }
    co_await engine::WaitSeconds(DownUpSpeed);
    target = start;
    if (Differ(pos, start))
    {
        co_return;
    }
    co_await engine::WaitSeconds(TopDownSpeed);
    const engine::Vector3 now = self.GetPosition();
    target = {now.x, targetPos, now.z};
}

} // namespace game
