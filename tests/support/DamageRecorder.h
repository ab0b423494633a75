#pragma once

#include "engine/core/Component.h"
#include "game/player/ITakeDamage.h"

#include <string>
#include <vector>

namespace testsupport
{

/// A damage-contract holder that only remembers what hit it: how much and from which source.
class DamageRecorder : public engine::Component, public game::ITakeDamage
{
public:
    int taken = 0;
    std::vector<std::string> sources;
    void TakeDamage(int damage, std::string layerName) override
    {
        taken += damage;
        sources.push_back(layerName);
    }
};

} // namespace testsupport
