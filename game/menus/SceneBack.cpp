/*
 * Loads the scene before the active one: from scene 3, scene 2.
 */
#include "game/menus/SceneBack.h"

#include "engine/core/App.h"

namespace game
{

void SceneBack::SceneBacker()
{
    engine::App& app = engine::App::Instance();
    app.LoadScene(app.GetActiveSceneIndex() - 1);
}

} // namespace game
