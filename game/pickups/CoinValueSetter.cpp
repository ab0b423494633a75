/*
 * Takes the Text from its own object in Awake; without one Update does nothing, and an unsaved
 * balance shows as 0.
 */
#include "game/pickups/CoinValueSetter.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"

#include <string>

namespace game
{

void CoinValueSetter::Awake()
{
    CoinText = GetComponent<engine::Text>();
}

void CoinValueSetter::Update()
{
    if (CoinText)
    {
        CoinText->SetText(std::to_string(engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0)));
    }
}

} // namespace game
