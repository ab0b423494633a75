#include "game/terrain/MovingPlatFinal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/RequiredReferences.h"
#include "engine/physics/Rigidbody2D.h"

namespace game
{

namespace
{
engine::Vector3 HeightOf(const engine::GameObject& marker)
{
    return {0.0f, marker.GetTransform().GetPosition().y, 0.0f};
}
} // namespace

bool MovingPlatFinal::HasMarkers()
{
    return engine::RequiredReferencesSet(*this);
}

void MovingPlatFinal::Start()
{
    if (!HasMarkers())
    {
        return;
    }
    pointAPosition = HeightOf(*pointA);
    pointBPosition = HeightOf(*pointB);
    const engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    m_useBody = body != nullptr && body->GetBodyType() == engine::RigidbodyType2D::Kinematic;
    m_track = GetTransform().GetPosition();
}

engine::Vector3 MovingPlatFinal::Advance(engine::Vector3 from, float step)
{
    const engine::Vector3 probe{0.0f, from.y, 0.0f};
    const engine::GameObject& goal = isRight ? *pointB : *pointA;
    const engine::Vector3 to = engine::Vector3::MoveTowards(from, goal.GetTransform().GetPosition(), step);
    // The probe was taken before the move, so the turn comes one frame after arrival; exact float
    // equality is intended: a platform between markers never matches by accident.
    if (isRight && probe == pointBPosition)
    {
        isRight = false;
    }
    else if (!isRight && probe == pointAPosition)
    {
        isRight = true;
    }
    return to;
}

void MovingPlatFinal::Update()
{
    if (m_useBody || !HasMarkers())
    {
        return;
    }
    GetTransform().SetPosition(Advance(GetTransform().GetPosition(), speed * engine::Time::DeltaTime()));
}

void MovingPlatFinal::FixedUpdate()
{
    if (!m_useBody || !HasMarkers())
    {
        return;
    }
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body == nullptr)
    {
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    m_track = Advance(m_track, speed * dt);
    // Aim at the exact track point each step so rounding in the body's integration never accumulates.
    const engine::Vector2 at = body->GetPosition();
    body->SetVelocity({(m_track.x - at.x) / dt, (m_track.y - at.y) / dt});
}

} // namespace game
