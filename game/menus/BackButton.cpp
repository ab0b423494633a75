#include "game/menus/BackButton.h"

#include "engine/core/App.h"
#include "engine/input/InputSystem.h"

namespace game
{

void BackButton::Start()
{
    SceneNumber = engine::App::Instance().GetActiveSceneIndex();
}

void BackButton::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
    {
        return;
    }
    engine::App& app = engine::App::Instance();
    if (SceneNumber == 0)
    {
        app.Quit();
    }
    else if (SceneNumber == 1 || SceneNumber == 2)
    {
        app.LoadScene(app.GetActiveSceneIndex() - 1);
    }
    else if (SceneNumber >= 3 && SceneNumber <= 12)
    {
        if (PauseMenu* menu = pauseMenu.Get())
        {
            menu->PauseCheck();
        }
    }
}

} // namespace game
