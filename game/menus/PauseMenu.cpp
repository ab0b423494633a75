/*
 * Keeps a pause as two values that must move together, the GameIsPaused flag and the engine's time
 * scale. Pause and Resume also switch the panel. ClearPause resets the two values alone, which is
 * enough for callers that go on to load a scene.
 */
#include "game/menus/PauseMenu.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace game
{

void PauseMenu::Update()
{
    if (engine::Input::WindowFocusLost() && !GameIsPaused)
    {
        Pause();
    }
}

void PauseMenu::PauseCheck()
{
    if (GameIsPaused)
    {
        Resume();
    }
    else
    {
        Pause();
    }
}

void PauseMenu::Resume()
{
    if (engine::GameObject* panel = PauseMenuUI.Get())
    {
        panel->SetActive(false);
    }
    engine::Time::SetTimeScale(1.0f);
    GameIsPaused = false;
}

void PauseMenu::Pause()
{
    if (engine::GameObject* panel = PauseMenuUI.Get())
    {
        panel->SetActive(true);
    }
    engine::Time::SetTimeScale(0.0f);
    GameIsPaused = true;
}

void PauseMenu::Restart()
{
    // The pause has to be cleared by hand, since neither value is reset by loading a scene;
    // otherwise the level would start frozen.
    ClearPause();
    engine::App& app = engine::App::Instance();
    app.LoadScene(app.GetActiveSceneIndex());
}

void PauseMenu::Controls() {}

void PauseMenu::Exit()
{
    ClearPause();
    engine::App::Instance().LoadScene(0);
}

void PauseMenu::ClearPause()
{
    GameIsPaused = false;
    engine::Time::SetTimeScale(1.0f);
}

} // namespace game
