#include "game/pickups/CoinCollecting.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"

#include <limits>
#include <string>

namespace game
{

void CoinCollecting::Start()
{
    engine::GameObject* counter = engine::App::Instance().FindObject("Collected");
    score = counter != nullptr ? counter->GetComponent<engine::Text>() : nullptr;
    const int32_t saved = engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0);
    if (score)
    {
        score->SetText(std::to_string(saved));
    }
    else
    {
        // Coins still count and are saved; only the on-screen number is missing.
        engine::Log::Warning("CoinCollecting: no object \"Collected\" with a Text in this scene; the coin "
                             "counter is not shown");
    }
    ScoreText = saved;
}

void CoinCollecting::OnTriggerEnter2D(engine::Collider2D& other)
{
    const engine::GameObject& coin = other.GetGameObject();
    if (coin.CompareTag("GoldCoin"))
    {
        Add(GoldPoint);
    }
    if (coin.CompareTag("SilverCoin"))
    {
        Add(SilverPoint);
    }
}

void CoinCollecting::DecreaseCoinValueFromOUT(int val)
{
    // The smallest int has no negative; taking it away adds as much as a total can hold.
    Add(val == std::numeric_limits<int>::min() ? std::numeric_limits<int32_t>::max() : -val);
}

void CoinCollecting::Add(int32_t value)
{
    ScoreText = engine::SaturatingAdd(ScoreText, value);
    engine::PlayerPrefs::SetInt(SaveKeys::Coin, ScoreText);
    if (score)
    {
        score->SetText(std::to_string(ScoreText));
    }
}

} // namespace game
