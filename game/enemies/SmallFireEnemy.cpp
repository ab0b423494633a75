/*
 * Awake starts a single routine that, after a first wait, flips the animator's parameter until the
 * reference check ends it.
 */
#include "game/enemies/SmallFireEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game
{

void SmallFireEnemy::Awake()
{
    StartRoutine(timer());
}

engine::Routine SmallFireEnemy::timer()
{
    co_await engine::WaitSeconds(0.6);
    for (bool alert = true;; alert = !alert)
    {
        // Fetched again on every pass, so no pointer is held across a wait.
        auto* animator = GetComponent<engine::Animator>();
        if (m_missing.Check(*this, animator != nullptr, "animator"))
        {
            co_return;
        }
        animator->SetBool("Alert", alert);
        co_await engine::WaitSeconds(alert ? 0.7 : 0.6);
    }
}

} // namespace game
