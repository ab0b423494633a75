#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game
{

/// Hides the level's touch controls while any of its panels (pause, revive, level complete, closing) is
/// up, so a thumb on a panel never also runs or strikes the hero; the panels' own buttons work as usual.
class PanelControlsHider : public engine::Component
{
public:
    engine::Ref<engine::GameObject> controls;
    std::vector<engine::Ref<engine::GameObject>> panels;

    void LateUpdate() override;
};

} // namespace game
