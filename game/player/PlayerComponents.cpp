/*
 * Binds the names used in scene data to the hero's classes, their fields and their callable
 * methods. Components go into one registry and animation state hooks into another, and the spell
 * classes are added through their own helper. A renamed member fails to compile here, but a
 * changed string does not, so the strings must be kept in step with the data by hand.
 */
#include "game/player/PlayerComponents.h"

#include "engine/anim/StateHook.h"
#include "engine/data/ComponentRegistry.h"
#include "game/player/CharacterController2D.h"
#include "game/player/FirstAid.h"
#include "game/player/Health.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerFallBehaviour.h"
#include "game/player/PlayerJumpBehaviour.h"
#include "game/player/PlayerMovTarvix.h"
#include "game/player/PlayerMoveSound.h"
#include "game/player/PlayerMovement.h"
#include "game/player/SpellComponents.h"

namespace game
{

void RegisterPlayerComponents(engine::ComponentRegistry& registry, engine::StateHookRegistry& hooks)
{
    using C = CharacterController2D;
    // OnCrouchEvent takes a custom reader because its event carries a bool: the lambda decodes the
    // JSON as an event of bool and passes the field name along with the load context.
    registry.Register<C>("CharacterController2D")
        .Field("m_JumpForce", &C::m_JumpForce)
        .Field("m_CrouchSpeed", &C::m_CrouchSpeed)
        .Field("m_MovementSmoothing", &C::m_MovementSmoothing)
        .Field("m_AirControl", &C::m_AirControl)
        .Field("m_WhatIsGround", &C::m_WhatIsGround)
        .RequiredField("m_GroundCheck", &C::m_GroundCheck)
        .Field("m_Grounded", &C::m_Grounded)
        .RequiredField("animator", &C::animator)
        .Field("OnLandEvent", &C::OnLandEvent)
        .FieldWith(
            "OnCrouchEvent", "event",
            [](C& c, const engine::Json& v, engine::LoadContext& ctx)
            { engine::FieldCodec<engine::EventOf<bool>>::Read(v, c.OnCrouchEvent, ctx, "OnCrouchEvent"); });

    using P = PlayerMovTarvix;
    // The two required fields are the same pair that PlayerMovTarvix::ReferencesSet tests
    // directly, so a change to the required list has to be made in both places. OnLanding is
    // registered by name because the landing event is wired to it in the scene.
    registry.Register<P>("PlayerMovTarvix")
        .RequiredField("controller", &P::controller)
        .RequiredField("animator", &P::animator)
        .Field("runSpeed", &P::runSpeed)
        .Field("AttackTime", &P::AttackTime)
        .Field("canAttack", &P::canAttack)
        .Field("LandingSonund", &P::LandingSonund)
        .Method("OnLanding", &P::OnLanding)
        .Method("ResetAttacks", &P::ResetAttacks);

    // The method is registered by name so that animation events can reach it.
    registry.Register<PlayerMoveSound>("PlayerMoveSound")
        .Field("MoveSound", &PlayerMoveSound::MoveSound)
        .Method("MoveSoundGenerator", &PlayerMoveSound::MoveSoundGenerator);

    using M = PlayerMovement;
    // A loaded rb lasts only until Start, which replaces it with the body found on the same
    // object. The jump limit is not listed and keeps its in-class value of 2.
    registry.Register<M>("PlayerMovement")
        .Field("speed", &M::speed)
        .Field("JumpSpeed", &M::JumpSpeed)
        .Field("m_GroundCheck", &M::m_GroundCheck)
        .Field("rb", &M::rb)
        .Field("animator", &M::animator);

    using A = PlayerAttack;
    // attackPos is the one required reference, matching PlayerAttack::ReferencesSet. The animator
    // is not listed because Start looks it up on the same object.
    registry.Register<A>("PlayerAttack")
        .Field("AttackTime", &A::AttackTime)
        .Field("canAttack", &A::canAttack)
        .RequiredField("attackPos", &A::attackPos)
        .Field("whatIsEnemies", &A::whatIsEnemies)
        .Field("attackRange", &A::attackRange)
        .Field("damage", &A::damage)
        .Field("SwordSwingSFX", &A::SwordSwingSFX)
        .Method("ResetAll", &A::ResetAll);

    using H = Health;
    // No field here is required. The hit points and the death flag are static, so they belong to
    // no single instance and are not loaded with one.
    registry.Register<H>("Health")
        .Field("image", &H::image)
        .Field("image1", &H::image1)
        .Field("image2", &H::image2)
        .Field("image3", &H::image3)
        .Field("EmptyHeart4", &H::EmptyHeart4)
        .Field("flashLength", &H::flashLength)
        .Field("animator", &H::animator)
        .Field("damageTimeout", &H::damageTimeout)
        .Field("PlayerHitFX", &H::PlayerHitFX)
        .Field("RevivePrompt", &H::RevivePrompt)
        .Field("playerHurtSound", &H::playerHurtSound);

    registry.Register<FirstAid>("FirstAid").Field("HealthPickUp", &FirstAid::HealthPickUp);

    RegisterSpellComponents(registry);

    // These derive from StateHook rather than Component, hence the separate registry.
    hooks.Register<PlayerJumpBehaviour>("PlayerJumpBehaviour");
    hooks.Register<PlayerFallBehaviour>("PlayerFallBehaviour");
}

} // namespace game
