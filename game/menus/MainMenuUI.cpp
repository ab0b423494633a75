/*
 * Switches four menu panels on and off and plays the click sound. The panel methods go through
 * Show, each with its own panel, and nothing here records which panel is open. An unset panel or
 * audio source turns the call into a no-op.
 */
#include "game/menus/MainMenuUI.h"

namespace game
{

namespace
{
void Show(const engine::Ref<engine::GameObject>& panel, bool shown)
{
    if (engine::GameObject* p = panel.Get())
    {
        p->SetActive(shown);
    }
}
} // namespace

void MainMenuUI::playClip()
{
    if (engine::AudioSource* source = audioSource.Get())
    {
        source->SetClip(ClickSfx);
        source->Play();
    }
}

void MainMenuUI::Settings()
{
    Show(SettingsUI, true);
}

void MainMenuUI::SettingsBack()
{
    Show(SettingsUI, false);
}

void MainMenuUI::Achievements()
{
    Show(AchievemetsUI, true);
}

void MainMenuUI::AchievementsBack()
{
    Show(AchievemetsUI, false);
}

void MainMenuUI::Unlockables()
{
    Show(UnlockablesUI, true);
}

void MainMenuUI::UnlockablesBack()
{
    Show(UnlockablesUI, false);
}

void MainMenuUI::Shop()
{
    Show(ShopUI, true);
}

void MainMenuUI::ShopBack()
{
    Show(ShopUI, false);
}

} // namespace game
