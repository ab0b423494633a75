#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// Closes the credits panel.
class Credits : public engine::Component
{
public:
    engine::Ref<engine::GameObject> CreditsUI;

    void Back();
};

} // namespace game
