#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace game
{

/// The hero's spell charges, kept game-wide in SpellCount: full at each level start (3, or 4 with the
/// extra-charge upgrade), capped every frame, and refilled by touching anything tagged "MagicPortion".
class MagicPortion : public engine::Component
{
public:
    static inline int32_t SpellCount = 3;

    /// Charges at the full mark: 4 with the extra-charge upgrade, else 3.
    static int32_t FullCharges();

    void Start() override;
    void Update() override;
    /// Refills on a potion. The potion is asked to judge the touch first, so it sees the charges as they
    /// were and vanishes exactly when it restores some.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
