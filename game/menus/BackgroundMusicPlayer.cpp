#include "game/menus/BackgroundMusicPlayer.h"

#include "engine/core/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/SingleInstance.h"

namespace game
{

void BackgroundMusicPlayer::Awake()
{
    ClaimSingleInstance(*this, instance);
}

void BackgroundMusicPlayer::Update()
{
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr)
    {
        return;
    }
    int scene = engine::App::Instance().GetActiveSceneIndex();
    // The same clip handed over again keeps playing; another one stops the old and waits for Play.
    source->SetClip(scene >= 0 && scene <= 2 ? BackGroundMusic : LevelMusic);
    // A stored value other than 0 or 1 neither starts nor stops the music.
    int music = engine::PlayerPrefs::GetInt(SaveKeys::Music, 1);
    if (music == 1 && !source->IsPlaying())
    {
        source->Play();
    }
    else if (music == 0 && source->IsPlaying())
    {
        source->Stop();
    }
}

} // namespace game
