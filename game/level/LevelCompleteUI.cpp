#include "game/level/LevelCompleteUI.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/menus/PauseMenu.h"
#include "game/state/SaveKeys.h"

#include <string>

namespace game
{

void LevelCompleteUI::OnEnable()
{
    if (m_filled)
    {
        return;
    }
    m_filled = true;
    SceneNum = SaveKeys::LevelOfScene(engine::App::Instance().GetActiveSceneIndex());
    if (engine::Text* heading = LevelCompleteTextSetter.Get())
    {
        heading->SetText("Level " + std::to_string(SceneNum));
    }
    const engine::Ref<engine::Image>* icons[] = {&str1, &str2, &str3};
    for (int cage = 1; cage <= 3; ++cage)
    {
        if (engine::PlayerPrefs::GetInt(SaveKeys::CageKey(SceneNum, std::to_string(cage)), 0) == 1)
        {
            if (engine::Image* icon = icons[cage - 1]->Get())
            {
                icon->SetEnabled(true);
            }
        }
    }
}

// Every way out of the level clears a pause it may carry, or the next scene would start frozen.
void LevelCompleteUI::HomeButton()
{
    PauseMenu::ClearPause();
    engine::App::Instance().LoadScene(0);
}

void LevelCompleteUI::RestartButton()
{
    PauseMenu::ClearPause();
    engine::App& app = engine::App::Instance();
    app.LoadScene(app.GetActiveSceneIndex());
}

void LevelCompleteUI::NextLevelButton()
{
    engine::App& app = engine::App::Instance();
    const int scene = app.GetActiveSceneIndex();
    if (engine::PlayerPrefs::GetInt(SaveKeys::UnlockKey(scene - 1), 0) != 1)
    {
        return;
    }
    if (scene + 1 >= app.GetSceneCount())
    {
        engine::Log::Error("there is no level after scene " + std::to_string(scene));
        return;
    }
    PauseMenu::ClearPause();
    app.LoadScene(scene + 1);
}

} // namespace game
