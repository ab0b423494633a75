#include "game/level/LevelTextSetter.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/state/SaveKeys.h"

#include <string>

namespace game
{

void LevelTextSetter::Start()
{
    LevelText = GetComponent<engine::Text>();
    SceneNum = SaveKeys::LevelOfScene(engine::App::Instance().GetActiveSceneIndex());
    if (engine::Text* text = LevelText.Get())
    {
        text->SetText("-- Level " + std::to_string(SceneNum) + " --");
    }
}

} // namespace game
