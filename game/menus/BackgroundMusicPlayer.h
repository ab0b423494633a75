#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// The one music player of the run: the menu track in the title, main menu and level select, the level
/// track in every level, started and stopped by the "Music" switch within a frame. Persistent.
class BackgroundMusicPlayer : public engine::Component
{
public:
    static inline engine::Ref<BackgroundMusicPlayer> instance;

    engine::AudioClipRef BackGroundMusic;
    engine::AudioClipRef LevelMusic;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Update() override;
};

} // namespace game
