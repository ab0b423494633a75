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
    const uint64_t revision = engine::PlayerPrefs::Revision();
    if (m_hasRead && revision == m_readRevision && isExtraHealthPurchased == m_readHealth &&
        isSpellEnabled == m_readSpell && isExtraSpellPurchases == m_readExtraSpell)
    {
        return;
    }
    isSpellEnabled = engine::PlayerPrefs::GetInt(SaveKeys::isSpellEnabled, 0) == 1;
    isExtraHealthPurchased = engine::PlayerPrefs::GetInt(SaveKeys::isExtraHealthPurchased, 0) == 1;
    isExtraSpellPurchases = engine::PlayerPrefs::GetInt(SaveKeys::isExtraSpellPurchases, 0) == 1;
    m_hasRead = true;
    m_readRevision = revision;
    m_readHealth = isExtraHealthPurchased;
    m_readSpell = isSpellEnabled;
    m_readExtraSpell = isExtraSpellPurchases;
}

} // namespace game
