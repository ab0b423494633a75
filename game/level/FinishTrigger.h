#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// The end of a level: the hero touching it is refilled, the next level is unlocked and the
/// level-complete panel shows. The level keeps running behind the panel.
class FinishTrigger : public engine::Component
{
public:
    engine::Ref<engine::GameObject> LevelCompleteUI;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// The refill and the unlock that every level end shares, then `panel` is shown.
    static void ReachEnd(const engine::Ref<engine::GameObject>& panel);
};

} // namespace game
