/*
 * Runs the settings panel on top of PlayerPrefs, where the music and sound switches are stored as
 * 0 or 1 and a missing key counts as 1. A tap flips the stored value through Toggle; the marks
 * follow because Update reads the store again each time. The progress reset takes two steps, first
 * the confirmation window, then the wipe itself.
 */
#include "game/menus/SettingsUI.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/SystemBrowser.h"
#include "game/state/SaveKeys.h"

namespace game
{

namespace
{

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown)
{
    if (engine::GameObject* p = panel.Get())
    {
        p->SetActive(shown);
    }
}

void ShowMark(const engine::Ref<engine::Image>& mark, std::string_view key)
{
    engine::Image* image = mark.Get();
    int value = engine::PlayerPrefs::GetInt(key, 1);
    if (image != nullptr && (value == 0 || value == 1))
    {
        image->SetEnabled(value == 1);
    }
}

} // namespace

void SettingsUI::Update()
{
    ShowMark(SfxImage, SaveKeys::SFX);
    ShowMark(MusicImage, SaveKeys::Music);
}

// The stored value decides, and copy, the static flag beside it, is set to match in the same step.
// A value other than 0 or 1 fits neither branch, so nothing changes.
void SettingsUI::Toggle(std::string_view key, bool& copy)
{
    int value = engine::PlayerPrefs::GetInt(key, 1);
    if (value == 0)
    {
        engine::PlayerPrefs::SetInt(key, 1);
        copy = true;
    }
    else if (value == 1)
    {
        engine::PlayerPrefs::SetInt(key, 0);
        copy = false;
    }
}

void SettingsUI::Music()
{
    Toggle(SaveKeys::Music, isMusic);
}

void SettingsUI::Sfx()
{
    Toggle(SaveKeys::SFX, isSFX);
}

void SettingsUI::Credits()
{
    SetShown(CreditUI, true);
}

void SettingsUI::ResetGameButton()
{
    SetShown(ResetConfirmationWindow, true);
}

void SettingsUI::ActualResetGameButton()
{
    // The two switches live in the same store, so afterwards their keys read as the default 1 and
    // the next Update turns both marks on.
    engine::PlayerPrefs::DeleteAll();
    SetShown(ResetConfirmationWindow, false);
    StartRoutine(ResetNotice());
}

void SettingsUI::WindowNO()
{
    SetShown(ResetConfirmationWindow, false);
}

void SettingsUI::PrivacyPolicyButton()
{
    engine::SystemBrowser* browser = engine::App::Instance().Get<engine::SystemBrowser>();
    // The browser is an optional service: without one the tap only leaves a log entry.
    if (browser == nullptr)
    {
        engine::Log::Warning("Browser: none in this build; not opening " + kestraUrl);
        return;
    }
    browser->Open(kestraUrl);
}

engine::Routine SettingsUI::ResetNotice()
{
    // Game time, unlike the other one-second notices: it waits out a pause.
    SetShown(SuccessfullyReset, true);
    co_await engine::WaitSeconds(1.0);
    SetShown(SuccessfullyReset, false);
}

} // namespace game
