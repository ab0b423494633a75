#pragma once

#include "engine/core/Component.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// The small fire monster's rhythm: from 0.6 s after creation its animation parameter "Alert" is true for
/// 0.7 s and false for 0.6 s, over and over, in scaled time.
class SmallFireEnemy : public engine::Component
{
public:
    void Awake() override;

private:
    engine::Routine timer();
    MissingReference m_missing;
};

} // namespace game
