#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace game
{

/// Plays `clip` once at `position` when the sound-effects setting is on; every effect site goes through
/// here so the setting is honoured everywhere.
void PlaySoundEffect(const engine::AudioClipRef& clip, engine::Vector3 position, float volume = 1.0f);

} // namespace game
