/*
 * Both lookups go through the app instance and tolerate its absence: the identifier becomes an
 * empty string and the service a null pointer, which callers must test.
 */
#include "game/ads/AdGameId.h"

#include "engine/core/App.h"
#include "engine/services/AdSettings.h"

namespace game
{

std::string AdGameId()
{
    engine::App* app = engine::App::TryInstance();
    const engine::AdSettings* settings = app != nullptr ? app->Get<engine::AdSettings>() : nullptr;
    return settings != nullptr ? settings->gameId : std::string();
}

engine::AdService* Ads()
{
    engine::App* app = engine::App::TryInstance();
    return app != nullptr ? app->Get<engine::AdService>() : nullptr;
}

} // namespace game
