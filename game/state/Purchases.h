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
    // The keys as last read, and the store's revision then: three hash lookups a frame are skipped while
    // nothing was written, and the flags are still set from them every frame.
    static constexpr uint64_t kNeverRead = ~uint64_t(0);
    uint64_t m_readAt = kNeverRead;
    bool m_spell = false;
    bool m_extraHealth = false;
    bool m_extraSpell = false;
};

} // namespace game
