#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game
{

/// The "-- Level N --" label inside a level, N from the scene's place in the build order.
class LevelTextSetter : public engine::Component
{
public:
    int32_t SceneNum = 0;
    engine::Ref<engine::Text> LevelText;

    void Start() override;
};

} // namespace game
