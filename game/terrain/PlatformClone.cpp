/*
 * Holds the row-laying loop, which the second level's spawner also calls, and the component that
 * runs it once at start.
 */
#include "game/terrain/PlatformClone.h"

#include "engine/data/RequiredReferences.h"

namespace game
{

void SpawnPlatformRow(const engine::Prefab& piece, int first, int count)
{
    // The range is first to first + count - 1: (1, 11) gives x from 22.64 to 249.04, and a count
    // of 0 spawns nothing.
    for (int i = first; i < first + count; ++i)
    {
        const float x = float(i) * 22.64f;
        engine::Instantiate(piece, {x, -2.7998f, 0.0f}, engine::Quaternion::Identity());
    }
}

void PlatformClone::Start()
{
    if (engine::RequireReference(*this, bool(platformTemplate), "platformTemplate"))
    {
        SpawnPlatformRow(*platformTemplate, 1, 11);
    }
}

} // namespace game
