#include "game/enemies/SpitMovement.h"

#include "engine/core/GameObject.h"
#include "game/hazards/ProjectileBurst.h"

namespace game
{

void SpitMovement::Start()
{
    if (!m_missing.Check(*this, bool(rb), "rb"))
    {
        ProjectileBurst::Launch(*this, *rb, float(speed));
    }
}

void SpitMovement::Update()
{
    // Asked every frame; the first request stands, so the lifetime counts from the first frame.
    engine::Object::Destroy(&GetGameObject(), SecondsToWaitBeforeDestroyingSpit);
}

void SpitMovement::OnTriggerEnter2D(engine::Collider2D& other)
{
    m_missing.Check(*this, SpitImpEffect != nullptr, "SpitImpEffect");
    ProjectileBurst::Burst(*this, other, SpitImpEffect, SpitFXInstantiated);
}

} // namespace game
