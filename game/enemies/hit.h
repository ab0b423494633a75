#pragma once

#include "engine/core/Component.h"

namespace game
{

/// A short-lived hit effect: its object is removed 0.11 s after its first frame.
class hit : public engine::Component
{
public:
    /// Asks for removal every frame; a later request never postpones the first one.
    void Update() override;
};

} // namespace game
