#pragma once

namespace game
{

/// False while the hero lies dead behind the revive panel or the game is paused: presses made then
/// must not run, strike or jump the hero (nor be saved up for the moment play goes on).
bool HeroControlsLive();

} // namespace game
