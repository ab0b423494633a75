/*
 * Gives monster components and animation state hooks the names and fields by which data refers to
 * them. Components and hooks go into separate registries. The order of calls matters in one place:
 * the EnemyAI entry is built on the EnemyDamage entry, which must already exist.
 */
#include "game/enemies/EnemyComponents.h"

#include "engine/anim/StateHook.h"
#include "engine/data/ComponentRegistry.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttackBehaviour.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyFlip.h"
#include "game/enemies/EnemyFlipNew.h"
#include "game/enemies/EnemyFollow.h"
#include "game/enemies/EnemyHitBehaviour.h"
#include "game/enemies/EnemyPatrol.h"
#include "game/enemies/ExPatrol.h"
#include "game/enemies/hit.h"

namespace game
{

void RegisterEnemyComponents(engine::ComponentRegistry& registry, engine::StateHookRegistry& hooks)
{
    using D = EnemyDamage;
    // Running state such as flashCounter, canTakeDamage and RandNumber is left out, since Start or
    // the hit and contact code sets it.
    registry.Register<D>("EnemyDamage")
        .Field("EnemyHealth", &D::EnemyHealth)
        .Field("HiteffectFX", &D::HiteffectFX)
        .Field("DieFX1", &D::DieFX1)
        .Field("flashLength", &D::flashLength)
        .Field("coin", &D::coin)
        .Field("coin1", &D::coin1)
        .Field("Heart", &D::Heart)
        .Field("CoinSpawnPoint", &D::CoinSpawnPoint)
        .Field("CameraShake", &D::CameraShake)
        .Field("EnemyHurtSFX", &D::EnemyHurtSFX)
        .Field("EnemyDieSFX", &D::EnemyDieSFX);

    using AI = EnemyAI;
    // Find's result is dereferenced at once, so this must stay below the EnemyDamage registration.
    // Inherit saves listing the base fields again.
    registry.Register<AI>("EnemyAI")
        .Inherit(*registry.Find("EnemyDamage"))
        .Field("transform", &AI::transform)
        .Field("animator", &AI::animator)
        .Field("stoppingDistance", &AI::stoppingDistance);

    using X = ExPatrol;
    registry.Register<X>("ExPatrol")
        .Field("pointA", &X::pointA)
        .Field("pointB", &X::pointB)
        .Field("isRight", &X::isRight)
        .Field("speed", &X::speed);

    using F = EnemyFollow;
    // This stoppingDistance is the radius within which the monster chases; the EnemyAI field of
    // the same name is the attack radius. The two are set separately.
    registry.Register<F>("EnemyFollow")
        .Field("speed", &F::speed)
        .Field("stoppingDistance", &F::stoppingDistance);

    using P = EnemyPatrol;
    // facingRight is not offered, so a patrol starts from its default of true.
    registry.Register<P>("EnemyPatrol")
        .Field("speed", &P::speed)
        .Field("t", &P::t)
        .Field("raylength", &P::raylength);

    registry.Register<EnemyFlip>("EnemyFlip").Field("player", &EnemyFlip::player);
    // player is declared in EnemyFlip, so &EnemyFlipNew::player has the type of a pointer to an
    // EnemyFlip member. The field type is therefore spelled out here.
    registry.Register<EnemyFlipNew>("EnemyFlipNew")
        .Field<engine::Ref<engine::GameObject>>("player", &EnemyFlipNew::player);
    registry.Register<hit>("hit");

    hooks.Register<EnemyHitBehaviour>("EnemyHitBehaviour");
    hooks.Register<EnemyAttackBehaviour>("EnemyAttackBehaviour");
}

} // namespace game
