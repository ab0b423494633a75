#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <array>

namespace game
{

/// The level select's locks and cage icons, set once as the screen starts from the saved flags: a level
/// from 2 on is open only when its unlock key is exactly 1, and an icon lights only for a cage key of 1.
/// Level 1 is always open.
class CageUIShower : public engine::Component
{
public:
    engine::Ref<engine::Image> Level1_1, Level1_2, Level1_3;
    engine::Ref<engine::Image> Level2_1, Level2_2, Level2_3;
    engine::Ref<engine::Image> Level3_1, Level3_2, Level3_3;
    engine::Ref<engine::Image> Level4_1, Level4_2, Level4_3;
    engine::Ref<engine::Image> Level5_1, Level5_2, Level5_3;
    engine::Ref<engine::Image> Level6_1, Level6_2, Level6_3;
    engine::Ref<engine::Image> Level7_1, Level7_2, Level7_3;
    engine::Ref<engine::Image> Level8_1, Level8_2, Level8_3;
    engine::Ref<engine::Image> Level9_1, Level9_2, Level9_3;
    engine::Ref<engine::Image> Level10_1, Level10_2, Level10_3;
    engine::Ref<engine::GameObject> Level2LOCKED;
    engine::Ref<engine::GameObject> Level3LOCKED;
    engine::Ref<engine::GameObject> Level4LOCKED;
    engine::Ref<engine::GameObject> Level5LOCKED;
    engine::Ref<engine::GameObject> Level6LOCKED;
    engine::Ref<engine::GameObject> Level7LOCKED;
    engine::Ref<engine::GameObject> Level8LOCKED;
    engine::Ref<engine::GameObject> Level9LOCKED;
    engine::Ref<engine::GameObject> Level10LOCKED;
    engine::Ref<engine::GameObject> lvl2;
    engine::Ref<engine::GameObject> lvl3;
    engine::Ref<engine::GameObject> lvl4;
    engine::Ref<engine::GameObject> lvl5;
    engine::Ref<engine::GameObject> lvl6;
    engine::Ref<engine::GameObject> lvl7;
    engine::Ref<engine::GameObject> lvl8;
    engine::Ref<engine::GameObject> lvl9;
    engine::Ref<engine::GameObject> lvl10;

    void Start() override;

    /// The icon field of cage 1..3 of level 1..10.
    engine::Ref<engine::Image>& Icon(int level, int cage);
    /// The lock overlay and the tile of level 2..10.
    engine::Ref<engine::GameObject>& Lock(int level);
    engine::Ref<engine::GameObject>& Tile(int level);
};

} // namespace game
