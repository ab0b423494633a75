#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

namespace game
{

/// A coin: vanishes with its sound when the player touches it. What it is worth is decided by its tag
/// ("GoldCoin", "SilverCoin"), which the player's CoinCollecting reads from the same contact.
class Coin : public engine::Component
{
public:
    /// The coin's own trigger, switched off during the collection delay.
    engine::Ref<engine::Collider2D> collider;
    /// Seconds after its start during which the coin cannot be taken; 0 (placed coins) = at once.
    float SecondsToWaitBeforeCollectingCoin = 0.0f;
    engine::AudioClipRef CoinCollectSound;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Timer();
};

} // namespace game
