#include "game/menus/CageUIShower.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{
using ImageField = engine::Ref<engine::Image> CageUIShower::*;
using ObjectField = engine::Ref<engine::GameObject> CageUIShower::*;
constexpr ImageField kIcons[30] = {
    &CageUIShower::Level1_1,  &CageUIShower::Level1_2, &CageUIShower::Level1_3, &CageUIShower::Level2_1,
    &CageUIShower::Level2_2,  &CageUIShower::Level2_3, &CageUIShower::Level3_1, &CageUIShower::Level3_2,
    &CageUIShower::Level3_3,  &CageUIShower::Level4_1, &CageUIShower::Level4_2, &CageUIShower::Level4_3,
    &CageUIShower::Level5_1,  &CageUIShower::Level5_2, &CageUIShower::Level5_3, &CageUIShower::Level6_1,
    &CageUIShower::Level6_2,  &CageUIShower::Level6_3, &CageUIShower::Level7_1, &CageUIShower::Level7_2,
    &CageUIShower::Level7_3,  &CageUIShower::Level8_1, &CageUIShower::Level8_2, &CageUIShower::Level8_3,
    &CageUIShower::Level9_1,  &CageUIShower::Level9_2, &CageUIShower::Level9_3, &CageUIShower::Level10_1,
    &CageUIShower::Level10_2, &CageUIShower::Level10_3};
constexpr ObjectField kLocks[9] = {
    &CageUIShower::Level2LOCKED, &CageUIShower::Level3LOCKED, &CageUIShower::Level4LOCKED,
    &CageUIShower::Level5LOCKED, &CageUIShower::Level6LOCKED, &CageUIShower::Level7LOCKED,
    &CageUIShower::Level8LOCKED, &CageUIShower::Level9LOCKED, &CageUIShower::Level10LOCKED};
constexpr ObjectField kTiles[9] = {&CageUIShower::lvl2, &CageUIShower::lvl3, &CageUIShower::lvl4,
                                   &CageUIShower::lvl5, &CageUIShower::lvl6, &CageUIShower::lvl7,
                                   &CageUIShower::lvl8, &CageUIShower::lvl9, &CageUIShower::lvl10};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* o = object.Get())
    {
        o->SetActive(active);
    }
}
} // namespace

engine::Ref<engine::Image>& CageUIShower::Icon(int level, int cage)
{
    if (level < 1 || level > 10 || cage < 1 || cage > 3)
    {
        throw std::out_of_range("no cage icon " + std::to_string(cage) + " of level " +
                                std::to_string(level));
    }
    return this->*kIcons[size_t((level - 1) * 3 + (cage - 1))];
}

engine::Ref<engine::GameObject>& CageUIShower::Lock(int level)
{
    if (level < 2 || level > 10)
    {
        throw std::out_of_range("level " + std::to_string(level) + " has no lock");
    }
    return this->*kLocks[size_t(level - 2)];
}

engine::Ref<engine::GameObject>& CageUIShower::Tile(int level)
{
    if (level < 2 || level > 10)
    {
        throw std::out_of_range("level " + std::to_string(level) + " has no tile field");
    }
    return this->*kTiles[size_t(level - 2)];
}

void CageUIShower::Start()
{
    for (int level = 2; level <= 10; ++level)
    {
        const bool open = engine::PlayerPrefs::GetInt(SaveKeys::UnlockKey(level), 0) == 1;
        // The order matters where the lock sits inside the tile: the lock is set first, the tile last.
        SetActive(Lock(level), !open);
        SetActive(Tile(level), open);
    }
    for (int level = 1; level <= 10; ++level)
    {
        for (int cage = 1; cage <= 3; ++cage)
        {
            const bool broken =
                engine::PlayerPrefs::GetInt(SaveKeys::CageKey(level, std::to_string(cage)), 0) == 1;
            if (engine::Image* icon = Icon(level, cage).Get())
            {
                icon->SetEnabled(broken);
            }
        }
    }
}

} // namespace game
