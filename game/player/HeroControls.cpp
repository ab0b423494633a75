#include "game/player/HeroControls.h"

#include "game/menus/PauseMenu.h"
#include "game/player/Health.h"

namespace game
{

bool HeroControlsLive()
{
    return !Health::isPlayerDie && !PauseMenu::GameIsPaused;
}

} // namespace game
