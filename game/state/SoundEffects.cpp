/*
 * Checks the sound setting on every call rather than keeping a copy, so switching it affects only
 * sounds started afterwards.
 */
#include "game/state/SoundEffects.h"

#include "engine/audio/AudioSource.h"
#include "game/state/SaveKeys.h"

namespace game
{

void PlaySoundEffect(const engine::AudioClipRef& clip, engine::Vector3 position, float volume)
{
    if (SaveKeys::SoundEffectsOn())
    {
        engine::AudioSource::PlayClipAtPoint(clip, position, volume);
    }
}

} // namespace game
