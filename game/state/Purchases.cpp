#include "game/state/Purchases.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/SingleInstance.h"

namespace game
{

void Purchases::Awake()
{
    ClaimSingleInstance(*this, purchasesInstance);
}

void Purchases::Update()
{
    isSpellEnabled = engine::PlayerPrefs::GetInt(SaveKeys::isSpellEnabled, 0) == 1;
    isExtraHealthPurchased = engine::PlayerPrefs::GetInt(SaveKeys::isExtraHealthPurchased, 0) == 1;
    isExtraSpellPurchases = engine::PlayerPrefs::GetInt(SaveKeys::isExtraSpellPurchases, 0) == 1;
}

} // namespace game
