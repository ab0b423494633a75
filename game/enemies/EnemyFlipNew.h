#pragma once

#include "game/enemies/EnemyFlip.h"

namespace game
{

/// The same facing rule as EnemyFlip under the second name that level data uses.
class EnemyFlipNew : public EnemyFlip
{
};

} // namespace game
