/*
 * Loads the scene after the active one: from scene 0, scene 1.
 */
#include "game/menus/TapToStart.h"

#include "engine/core/App.h"

namespace game
{

void TapToStart::TapStart()
{
    engine::App& app = engine::App::Instance();
    app.LoadScene(app.GetActiveSceneIndex() + 1);
}

} // namespace game
