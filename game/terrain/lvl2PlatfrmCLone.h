#pragma once

#include "engine/core/Component.h"
#include "engine/data/Prefab.h"

namespace game
{

/// The second level's longer row: 20 pieces from x = 0 to x = 430.16, 22.64 apart, at height -2.7998.
class lvl2PlatfrmCLone : public engine::Component
{
public:
    engine::PrefabRef Platfrom;

    void Start() override;
};

} // namespace game
