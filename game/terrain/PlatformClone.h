#pragma once

#include "engine/core/Component.h"
#include "engine/data/Prefab.h"

namespace game
{

/// Lays out a row of 11 platform pieces at world x = 22.64 × i for i = 1..11, at height -2.7998,
/// wherever the spawning object stands. The pieces live until the scene ends.
class PlatformClone : public engine::Component
{
public:
    engine::PrefabRef platformTemplate;

    void Start() override;
};

/// Spawns `count` copies of `piece` at (22.64 × i, -2.7998, 0), i from `first`, with no rotation. The
/// x is computed in single precision so the seams land where the level was laid out.
void SpawnPlatformRow(const engine::Prefab& piece, int first, int count);

} // namespace game
