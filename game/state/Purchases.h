#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game
{

/// Keeps the three coin-bought upgrade flags equal to their saved keys, from its creation on and every
/// frame after, in every scene. Persistent: one per run.
class Purchases : public engine::Component
{
public:
    static inline engine::Ref<Purchases> purchasesInstance;
    static inline bool isExtraHealthPurchased = false;
    static inline bool isSpellEnabled = false;
    static inline bool isExtraSpellPurchases = false;

    void Awake() override;
    void Update() override;

private:
    // What the last read saw: the keys are read again only when the store changed since, or when a flag
    // was written around it.
    uint64_t m_readRevision = 0;
    bool m_hasRead = false;
    bool m_readHealth = false;
    bool m_readSpell = false;
    bool m_readExtraSpell = false;
};

} // namespace game
