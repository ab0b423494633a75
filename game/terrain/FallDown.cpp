#include "game/terrain/FallDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/terrain/UnsetReference.h"

#include <sstream>

namespace game
{

void FallDown::Awake()
{
    rb = GetComponent<engine::Rigidbody2D>();
    anim = GetComponent<engine::Animator>();
}

void FallDown::Update()
{
    if (ReportUnset(*this, "FallDown", "rb", bool(rb), m_warned))
    {
        return;
    }
    const float vy = rb->GetVelocity().y;
    currentYPosition = vy;
    if (vy < -0.1f)
    {
        isFalling = true;
        std::ostringstream text;
        text << vy;
        engine::Log::Info(text.str());
    }
}

void FallDown::FixedUpdate()
{
    if (ReportUnset(*this, "FallDown", "anim", bool(anim), m_warned))
    {
        return;
    }
    if (isFalling)
    {
        anim->SetBool("Fall", true);
    }
    ResetAll();
}

void FallDown::ResetAll()
{
    if (anim)
    {
        anim->SetBool("Fall", false);
    }
}

} // namespace game
