#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <string>

namespace game
{

/// A level button of the level select. The button's own object name is the level number ("1" to "10"),
/// read once as the scene starts; a name that is not a number leaves 0, which loads the level select.
class SceneLoader : public engine::Component
{
public:
    engine::Ref<engine::Button> button;
    std::string buttonName;
    int32_t SceneNum = 0;

    void Start() override;
    void ScenesLoader();
};

} // namespace game
