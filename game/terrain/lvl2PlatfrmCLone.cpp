#include "game/terrain/lvl2PlatfrmCLone.h"

#include "game/terrain/PlatformClone.h"
#include "game/terrain/UnsetReference.h"

namespace game
{

void lvl2PlatfrmCLone::Start()
{
    if (!ReportUnset(*this, "lvl2PlatfrmCLone", "Platfrom", bool(Platfrom), m_warned))
    {
        SpawnPlatformRow(*Platfrom, 0, 20);
    }
}

} // namespace game
