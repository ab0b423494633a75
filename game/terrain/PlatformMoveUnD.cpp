/*
 * Follows one sine curve in two ways: Update writes the height straight to the transform, while on
 * a kinematic body FixedUpdate steers the body there by velocity. Start picks the path once
 * through m_useBody, so a body type changed later is not noticed.
 */
#include "game/terrain/PlatformMoveUnD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace game
{

void PlatformMoveUnD::Start()
{
    const engine::Vector3 p = GetTransform().GetPosition();
    startPosition = {p.x, p.y};
    newPosition = startPosition;
    const engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    m_useBody = body != nullptr && body->GetBodyType() == engine::RigidbodyType2D::Kinematic;
    m_stepTime = engine::Time::GameTime();
}

float PlatformMoveUnD::HeightAt(double gameTime) const
{
    // With speed 3 and maxDistance 1, a clock of 0.5 s gives sin(1.5), about 0.997 above the start
    // height. The sine is taken in double so that a large clock value keeps its precision.
    return startPosition.y + float(std::sin(gameTime * double(speed))) * float(maxDistance);
}

void PlatformMoveUnD::Update()
{
    engine::Transform& self = GetTransform();
    if (m_useBody)
    {
        // Only the depth is held here; touching x or y would teleport the body.
        if (self.GetPosition().z != 0.0f)
        {
            const engine::Vector3 p = self.GetPosition();
            self.SetPosition({p.x, p.y, 0.0f});
        }
        return;
    }
    newPosition.y = HeightAt(engine::Time::GameTime());
    self.SetPosition({newPosition.x, newPosition.y, 0.0f});
}

void PlatformMoveUnD::FixedUpdate()
{
    auto* body = m_useBody ? GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body == nullptr)
    {
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    // Advanced before the height is read, so the target is where the body belongs at the end of
    // this step.
    m_stepTime += dt;
    newPosition.y = HeightAt(m_stepTime);
    const engine::Vector2 at = body->GetPosition();
    // Dividing the remaining gap by dt closes it in one step: a gap of 0.01 at dt 0.02 gives 0.5
    // units per second.
    body->SetVelocity({(newPosition.x - at.x) / dt, (newPosition.y - at.y) / dt});
}

} // namespace game
