#include "game/state/Purchases.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/SingleInstance.h"

namespace game
{

void Purchases::Awake()
{
    // Read at once too: a level started directly must see what was bought before its components start,
    // as it would have arriving from the title.
    if (ClaimSingleInstance(*this, purchasesInstance))
    {
        Update();
    }
}

void Purchases::Update()
{
    isSpellEnabled = engine::PlayerPrefs::GetInt(SaveKeys::isSpellEnabled, 0) == 1;
    isExtraHealthPurchased = engine::PlayerPrefs::GetInt(SaveKeys::isExtraHealthPurchased, 0) == 1;
    isExtraSpellPurchases = engine::PlayerPrefs::GetInt(SaveKeys::isExtraSpellPurchases, 0) == 1;
}

} // namespace game
