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
    if (const uint64_t revision = engine::PlayerPrefs::Revision(); revision != m_readAt)
    {
        m_readAt = revision;
        m_spell = engine::PlayerPrefs::GetInt(SaveKeys::isSpellEnabled, 0) == 1;
        m_extraHealth = engine::PlayerPrefs::GetInt(SaveKeys::isExtraHealthPurchased, 0) == 1;
        m_extraSpell = engine::PlayerPrefs::GetInt(SaveKeys::isExtraSpellPurchases, 0) == 1;
    }
    // Set every frame all the same: a flag changed by anything else is put back to its key by the next one.
    isSpellEnabled = m_spell;
    isExtraHealthPurchased = m_extraHealth;
    isExtraSpellPurchases = m_extraSpell;
}

} // namespace game
