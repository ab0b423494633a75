/*
 * Plays the click or switch source, asking for the sound-effects setting on each call, so a change
 * counts from the next press.
 */
#include "game/menus/UISfx.h"

#include "game/state/SaveKeys.h"

namespace game
{

namespace
{

void PlayIfSoundOn(const engine::Ref<engine::AudioSource>& source)
{
    engine::AudioSource* s = source.Get();
    if (s != nullptr && SaveKeys::SoundEffectsOn())
    {
        s->Play();
    }
}

} // namespace

void UISfx::ClickPlay()
{
    PlayIfSoundOn(Click);
}

void UISfx::SwitchPlay()
{
    PlayIfSoundOn(Switch);
}

} // namespace game
