/*
 * Copies a level record into the tile's caption and pictures once, at start. Without a record the
 * tile stays as it is, and an unset reference is skipped.
 */
#include "game/menus/LevelUISetter.h"

#include <string>

namespace game
{

void LevelUISetter::Start()
{
    if (!selectUI)
    {
        return;
    }
    if (engine::Text* caption = LevelText.Get())
    {
        caption->SetText(std::to_string(selectUI->Level));
    }
    auto setSprite = [](const engine::Ref<engine::Image>& image, const engine::SpriteRef& sprite)
    {
        if (engine::Image* i = image.Get())
        {
            i->SetSprite(sprite);
        }
    };
    setSprite(Cage1, selectUI->Cage1);
    setSprite(Cage2, selectUI->Cage2);
    setSprite(Cage3, selectUI->Cage3);
}

} // namespace game
