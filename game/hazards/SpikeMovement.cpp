#include "game/hazards/SpikeMovement.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <vector>

namespace game
{

namespace
{
bool Differ(engine::Vector3 a, engine::Vector3 b)
{
    return (a - b).SqrMagnitude() >= 1e-10f;
}

// Waits end by game-time comparisons; the same slack the engine's routines allow.
constexpr double kTimeSlack = 1e-9;
} // namespace

void SpikeMovement::Start()
{
    const engine::Vector3 at = GetTransform().GetPosition();
    start = {at.x, startPos, at.z};
    target = {at.x, targetPos, at.z};
}

void SpikeMovement::Update()
{
    Begin();
    const uint64_t frame = engine::App::Instance().GetFrameCount();
    const double now = engine::Time::GameTime();
    // Those due resume in the order they began waiting; one that waits again goes to the back and is not
    // due before a later frame, so the queue stays in that order.
    std::vector<Instance> due;
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
    {
        if (it->suspendedFrame < frame && now + kTimeSlack >= it->wakeAt)
        {
            due.push_back(*it);
            it = m_waiting.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (const Instance& instance : due)
    {
        Resume(instance);
    }
}

void SpikeMovement::Begin()
{
    engine::Transform& self = GetTransform();
    const engine::Vector3 pos = self.GetPosition();
    if (Differ(pos, target))
    {
        self.SetPosition(engine::Vector3::MoveTowards(pos, target, speed));
        return;
    }
    Wait({pos, Step::AfterRestAtEnd, 0.0, 0}, Step::AfterRestAtEnd, DownUpSpeed);
}

void SpikeMovement::Resume(Instance instance)
{
    if (instance.next == Step::AfterRestAtEnd)
    {
        target = start;
        if (Differ(instance.pos, start))
        {
            return;
        }
        Wait(instance, Step::AfterRestAtHome, TopDownSpeed);
        return;
    }
    const engine::Vector3 now = GetTransform().GetPosition();
    target = {now.x, targetPos, now.z};
}

void SpikeMovement::Wait(Instance instance, Step next, float seconds)
{
    instance.next = next;
    instance.wakeAt = engine::Time::GameTime() + double(seconds);
    instance.suspendedFrame = engine::App::Instance().GetFrameCount();
    m_waiting.push_back(instance);
}

} // namespace game
