#pragma once

#include "engine/anim/StateHook.h"

namespace game
{

/// State hook that monster controllers attach to their attack states; it does nothing on enter, update
/// or exit, so attaching it changes nothing.
class EnemyAttackBehaviour : public engine::StateHook
{
};

} // namespace game
