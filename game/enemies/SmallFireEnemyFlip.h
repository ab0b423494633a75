#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// Turns the small fire monster to face the player: a half turn about the vertical axis when the player
/// is on its left, none on its right, unchanged when the player is exactly above or below.
class SmallFireEnemyFlip : public engine::Component
{
public:
    engine::Ref<engine::GameObject> player;

    void Update() override;

private:
    MissingReference m_missing;
};

} // namespace game
