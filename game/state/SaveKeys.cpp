/*
 * Builds the per-level preference keys and reads the sound-effects switch.
 */
#include "game/state/SaveKeys.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game
{

std::string SaveKeys::CageKey(int level, std::string_view cageName)
{
    // Level 3 with cage name "2" gives "Level3,2".
    std::string key = "Level" + std::to_string(level) + ",";
    key += cageName;
    return key;
}

std::string SaveKeys::UnlockKey(int level)
{
    return "isLevel" + std::to_string(level) + "Unlocked";
}

bool SaveKeys::SoundEffectsOn()
{
    // A missing key counts as on; any stored value but 1 is off.
    return engine::PlayerPrefs::GetInt(SFX, 1) == 1;
}

} // namespace game
