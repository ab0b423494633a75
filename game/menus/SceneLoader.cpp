/*
 * Turns the button's object name into a number at start and loads the matching scene on request.
 */
#include "game/menus/SceneLoader.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

#include <charconv>

namespace game
{

void SceneLoader::Start()
{
    if (engine::Button* b = button.Get())
    {
        buttonName = b->GetGameObject().GetName();
    }
    int32_t parsed = 0;
    const char* first = buttonName.data();
    const char* last = first + buttonName.size();
    auto [end, ec] = std::from_chars(first, last, parsed);
    // The whole name must parse: "7" gives 7, while "7b" and an empty name give 0.
    SceneNum = (ec == std::errc{} && end == last) ? parsed : 0;
}

void SceneLoader::ScenesLoader()
{
    // Scene indices run two ahead of level numbers, so level 1 is scene 3.
    engine::App::Instance().LoadScene(SceneNum + 2);
}

} // namespace game
