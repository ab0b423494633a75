/*
 * Polls the saved flag under the tag's key and rewrites label and mark from it; an unset reference
 * is simply skipped.
 */
#include "game/menus/UpgradePriceTag.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game
{

void UpgradePriceTag::Update()
{
    bool owned = engine::PlayerPrefs::GetInt(key, 0) == 1;
    if (engine::Text* t = label.Get())
    {
        t->SetText(owned ? std::string("Owned") : std::to_string(price) + " coins");
    }
    if (engine::Image* mark = ownedMark.Get())
    {
        mark->SetEnabled(owned);
    }
}

} // namespace game
