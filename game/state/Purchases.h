#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
};

} // namespace game
