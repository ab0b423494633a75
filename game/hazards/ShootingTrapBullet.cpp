#include "game/hazards/ShootingTrapBullet.h"

#include "engine/core/GameObject.h"
#include "game/hazards/ProjectileBurst.h"

namespace game
{

void ShootingTrapBullet::Start()
{
    if (!m_missing.Check(*this, bool(rb), "rb"))
    {
        ProjectileBurst::Launch(*this, *rb, float(speed));
    }
}

void ShootingTrapBullet::Update()
{
    // Asked every frame; the first request stands, so the lifetime counts from the first frame.
    engine::Object::Destroy(&GetGameObject(), SecondsToWaitBeforeDestroyingBullet);
}

void ShootingTrapBullet::OnTriggerEnter2D(engine::Collider2D& other)
{
    m_missing.Check(*this, BulletImpFX != nullptr, "BulletImpFX");
    ProjectileBurst::Burst(*this, other, BulletImpFX, BulletFXInstantiated);
}

} // namespace game
