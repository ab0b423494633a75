#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game
{

/// The level-complete panel: heading and the icons of the cages broken so far, filled at its first
/// showing, and the home, restart and next-level buttons.
class LevelCompleteUI : public engine::Component
{
public:
    engine::Ref<engine::Text> LevelCompleteTextSetter;
    engine::Ref<engine::Image> str1;
    engine::Ref<engine::Image> str2;
    engine::Ref<engine::Image> str3;
    int32_t SceneNum = 0;

    void OnEnable() override;

    void HomeButton();
    void RestartButton();
    void NextLevelButton();

private:
    bool m_filled = false;
};

} // namespace game
