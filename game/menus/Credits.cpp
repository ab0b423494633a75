#include "game/menus/Credits.h"

namespace game
{

void Credits::Back()
{
    if (engine::GameObject* panel = CreditsUI.Get())
    {
        panel->SetActive(false);
    }
}

} // namespace game
