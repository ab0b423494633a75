#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A back control of the menus: one scene back in the build order.
class SceneBack : public engine::Component
{
public:
    void SceneBacker();
};

} // namespace game
