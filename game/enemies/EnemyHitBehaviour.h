#pragma once

#include "engine/anim/StateHook.h"

namespace game
{

/// State hook that monster controllers may attach to a hit state; it does nothing on enter, update or
/// exit, so attaching it changes nothing.
class EnemyHitBehaviour : public engine::StateHook
{
};

} // namespace game
