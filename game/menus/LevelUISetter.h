#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelectUI.h"

#include <memory>

namespace game
{

/// Fills one level tile from its record as the level select starts: the caption and the cage pictures.
class LevelUISetter : public engine::Component
{
public:
    std::shared_ptr<const LevelSelectUI> selectUI;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> Cage1;
    engine::Ref<engine::Image> Cage2;
    engine::Ref<engine::Image> Cage3;

    void Start() override;
};

} // namespace game
