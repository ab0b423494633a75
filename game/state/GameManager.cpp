/*
 * Loads the coin total and the thirty cage values from the preferences into static fields. Awake
 * claims the single instance first, then Start does the copying, with 0 for a key that was never
 * saved. The sound and unlock fields are not loaded here.
 */
#include "game/state/GameManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/SingleInstance.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game
{

int32_t& GameManager::CageField(int level, int cage)
{
    // The order matters, three cages per level, because the index below is computed from it.
    static const std::array<int32_t*, 30> fields = {
        &Level1_1, &Level1_2, &Level1_3, &Level2_1,  &Level2_2,  &Level2_3, &Level3_1, &Level3_2,
        &Level3_3, &Level4_1, &Level4_2, &Level4_3,  &Level5_1,  &Level5_2, &Level5_3, &Level6_1,
        &Level6_2, &Level6_3, &Level7_1, &Level7_2,  &Level7_3,  &Level8_1, &Level8_2, &Level8_3,
        &Level9_1, &Level9_2, &Level9_3, &Level10_1, &Level10_2, &Level10_3};
    if (level < 1 || level > 10 || cage < 1 || cage > 3)
    {
        throw std::out_of_range("no cage " + std::to_string(cage) + " in level " + std::to_string(level));
    }
    // Level 4, cage 2 gives 3 * 3 + 1 = 10, which is Level4_2.
    return *fields[size_t((level - 1) * 3 + (cage - 1))];
}

void GameManager::Awake()
{
    ClaimSingleInstance(*this, instance);
}

void GameManager::Start()
{
    Coin = engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0);
    for (int level = 1; level <= 10; ++level)
    {
        for (int cage = 1; cage <= 3; ++cage)
        {
            CageField(level, cage) =
                engine::PlayerPrefs::GetInt(SaveKeys::CageKey(level, std::to_string(cage)), 0);
        }
    }
}

} // namespace game
