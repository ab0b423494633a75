#include "game/ads/FreeCoinsAds.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"

namespace game
{

void FreeCoinsAds::HandleShowResult(engine::ShowResult result)
{
    if (WatchedToTheEnd(result))
    {
        engine::PlayerPrefs::SetInt(SaveKeys::Coin, engine::PlayerPrefs::GetInt(SaveKeys::Coin, 0) + kReward);
    }
}

} // namespace game
