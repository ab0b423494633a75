#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Spins a decorative flare about its own y, x and z axes at 60, 30 and 12 degrees per second, so the
/// three never line up into a visible loop.
class RotateFlareHolder : public engine::Component
{
public:
    void Update() override;
};

} // namespace game
