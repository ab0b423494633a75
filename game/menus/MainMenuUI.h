#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// Opens and closes the main menu's four panels, each on its own (opening one leaves the others as they
/// are), and plays the menu's click.
class MainMenuUI : public engine::Component
{
public:
    engine::Ref<engine::GameObject> SettingsUI;
    engine::Ref<engine::GameObject> AchievemetsUI;
    engine::Ref<engine::GameObject> UnlockablesUI;
    engine::Ref<engine::GameObject> ShopUI;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef ClickSfx;

    /// The click plays whatever the sound-effects switch says: it is the menu's own answer to a press.
    void playClip();
    void Settings();
    void SettingsBack();
    void Achievements();
    void AchievementsBack();
    void Unlockables();
    void UnlockablesBack();
    void Shop();
    void ShopBack();
};

} // namespace game
