/*
 * Applies the ownership flag once, at start, to six images and the button. Unset references are
 * skipped, and a flag that changes later has no effect on them until a Start runs again.
 */
#include "game/player/SpellButtonDisabler.h"

#include "engine/core/GameObject.h"
#include "game/state/Purchases.h"

namespace game
{

void SpellButtonDisabler::Start()
{
    const bool owned = Purchases::isSpellEnabled;
    for (const engine::Ref<engine::Image>* icon : {&img1, &img2, &img3, &bg1, &bg2, &bg3})
    {
        if (engine::Image* i = icon->Get())
        {
            i->SetEnabled(owned);
        }
    }
    if (engine::GameObject* button = SpellButton.Get())
    {
        button->SetActive(owned);
    }
}

} // namespace game
