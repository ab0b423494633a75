/*
 * Describes the terrain components to the registry: each class gets a type name, and where needed
 * the fields that data may set and the methods that can be called by name. The fields registered
 * as required are the ones their classes test with RequiredReferencesSet before use.
 */
#include "game/terrain/TerrainComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/terrain/FallDown.h"
#include "game/terrain/MoveOnTouch.h"
#include "game/terrain/MovingPlatFinal.h"
#include "game/terrain/PlatformClone.h"
#include "game/terrain/PlatformMoveUnD.h"
#include "game/terrain/SpringJump.h"
#include "game/terrain/TileMapDisabler.h"
#include "game/terrain/VerticalPlatform.h"
#include "game/terrain/lvl2PlatfrmCLone.h"

namespace game
{

void RegisterTerrainComponents(engine::ComponentRegistry& registry)
{
    using M = MovingPlatFinal;
    // The strings are what data refers to, so a member can be renamed freely, but a changed string
    // no longer matches existing scenes.
    registry.Register<M>("MovingPlatFinal")
        .RequiredField("pointA", &M::pointA)
        .RequiredField("pointB", &M::pointB)
        .Field("isRight", &M::isRight)
        .Field("speed", &M::speed);

    using U = PlatformMoveUnD;
    registry.Register<U>("PlatformMoveUnD").Field("speed", &U::speed).Field("maxDistance", &U::maxDistance);

    // platformEffector is not listed because Start fetches it from the platform's own object.
    registry.Register<VerticalPlatform>("VerticalPlatform")
        .RequiredField("animator", &VerticalPlatform::animator);
    // velocity is not offered as a field, since Start overwrites it.
    registry.Register<MoveOnTouch>("MoveOnTouch");

    using S = SpringJump;
    // BounceDone is registered by name so that the animation event can reach it.
    registry.Register<S>("SpringJump")
        .RequiredField("player", &S::player)
        .Field("speed", &S::speed)
        .RequiredField("animator", &S::animator)
        .Method("BounceDone", &S::BounceDone);

    // The template is a plain field here; PlatformClone tests it itself in Start, and so does the
    // row class below.
    registry.Register<PlatformClone>("PlatformClone")
        .Field("platformTemplate", &PlatformClone::platformTemplate);
    registry.Register<lvl2PlatfrmCLone>("lvl2PlatfrmCLone").Field("Platfrom", &lvl2PlatfrmCLone::Platfrom);
    registry.Register<TileMapDisabler>("TileMapDisabler");
    registry.Register<FallDown>("FallDown").Method("ResetAll", &FallDown::ResetAll);
}

} // namespace game
