#include "game/enemies/EnemyAI.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

#include <array>

namespace game
{

namespace
{
// The attack states of the monsters' animation controllers.
constexpr std::array<const char*, 3> kAttackStates = {"SkeletonArmedAttack", "SlimeAttack1",
                                                      "MinotaurAttack"};
} // namespace

bool EnemyAI::InAttackState(const engine::Animator& anim)
{
    // Names are looked up once per controller; every frame after that compares indices.
    if (anim.Playing() != m_statesOf)
    {
        m_statesOf = anim.Playing();
        for (size_t i = 0; i < kAttackStates.size(); ++i)
        {
            m_attackStates[i] = anim.StateId(0, kAttackStates[i]);
        }
    }
    const int current = anim.CurrentStateId(0);
    for (const int state : m_attackStates)
    {
        if (state >= 0 && state == current)
        {
            return true;
        }
    }
    return false;
}

void EnemyAI::Start()
{
    EnemyDamage::Start();
    // Either movement component may be missing; the switch leaves out whichever is.
    enemyFollow = GetComponent<EnemyFollow>();
    exPatrol = GetComponent<ExPatrol>();
    playerTransform = engine::App::Instance().FindWithTag("Player");
}

void EnemyAI::Update()
{
    EnemyDamage::Update();
    PlayerDetectionChecker();
}

void EnemyAI::FixedUpdate()
{
    ResetAll();
}

void EnemyAI::PlayerDetectionChecker()
{
    engine::Animator* anim = animator.Get();
    const bool attacking = anim != nullptr && InAttackState(*anim);
    EnemyPatrolDisable(!attacking);

    const engine::GameObject* self = transform.Get();
    const engine::GameObject* player = playerTransform.Get();
    if (self == nullptr || player == nullptr)
    {
        return;
    }
    const engine::Vector2 gap =
        player->GetTransform().GetPosition().XY() - self->GetTransform().GetPosition().XY();
    if (gap.Magnitude() < stoppingDistance)
    {
        EnemyPatrolDisable(false);
        if (anim != nullptr)
        {
            m_attack.SetBool(*anim, true);
        }
    }
}

void EnemyAI::EnemyPatrolDisable(bool val)
{
    // Each movement component is switched on its own: a chasing monster without a patrol must still stop
    // inside its attack radius.
    if (ExPatrol* patrol = exPatrol.Get())
    {
        patrol->SetEnabled(val);
    }
    if (EnemyFollow* follow = enemyFollow.Get())
    {
        follow->SetEnabled(val);
    }
}

void EnemyAI::ResetAll()
{
    if (engine::Animator* anim = animator.Get())
    {
        m_attack.SetBool(*anim, false);
    }
}

} // namespace game
