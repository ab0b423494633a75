/*
 * Reuses the shared row spawner from index 0, so the last of the 20 pieces has index 19 (19 ×
 * 22.64 = 430.16).
 */
#include "game/terrain/lvl2PlatfrmCLone.h"

#include "engine/data/RequiredReferences.h"
#include "game/terrain/PlatformClone.h"

namespace game
{

void lvl2PlatfrmCLone::Start()
{
    if (engine::RequireReference(*this, bool(Platfrom), "Platfrom"))
    {
        SpawnPlatformRow(*Platfrom, 0, 20);
    }
}

} // namespace game
