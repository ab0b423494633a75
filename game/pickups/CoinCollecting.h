#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game
{

/// The player's purse: counts each coin touched by its tag, keeps the total game-wide in ScoreText,
/// saves it under "Coin" on every change and shows it in the scene's counter (the object "Collected").
class CoinCollecting : public engine::Component
{
public:
    /// The counter: the Text of the scene object "Collected", found at start.
    engine::Ref<engine::Text> score;
    /// Coins added for a "GoldCoin" and for a "SilverCoin".
    int32_t GoldPoint = 10;
    int32_t SilverPoint = 5;
    /// The player's coin total, game-wide; reloaded from "Coin" whenever a purse starts.
    static inline int32_t ScoreText = 0;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Spends `val` coins: no lower bound, the caller checks the balance first. Saves and shows the total.
    void DecreaseCoinValueFromOUT(int val);

private:
    void Add(int32_t value);
};

} // namespace game
