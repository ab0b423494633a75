#pragma once

#include "engine/services/AdService.h"

#include <string>

namespace game
{

/// The game identifier the advertising service knows us by: the one value in assets/settings/ads.json,
/// so the controller and every rewarded button hold the same text.
std::string AdGameId();

/// The app's advertising service, or null when the engine runs without one.
engine::AdService* Ads();

} // namespace game
