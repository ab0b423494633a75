#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// A hint region: its panel shows while the hero is inside the trigger and hides when the hero leaves.
class TutorialForPlayer : public engine::Component
{
public:
    /// The hint panel to show and hide.
    engine::Ref<engine::GameObject> TutorialHelperUI;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Show(engine::Collider2D& other, bool shown);
};

} // namespace game
