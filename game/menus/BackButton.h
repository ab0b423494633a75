#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/PauseMenu.h"

#include <cstdint>

namespace game
{

/// The phone's back key (Escape) in every scene: quits on the title, steps back from the main menu and
/// the level select, toggles the pause in a level.
class BackButton : public engine::Component
{
public:
    int32_t SceneNumber = 0;
    engine::Ref<PauseMenu> pauseMenu;

    void Start() override;
    void Update() override;
};

} // namespace game
