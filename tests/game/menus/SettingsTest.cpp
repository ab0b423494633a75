/*
 * Exercises the settings panel and the interface sounds against the stored preferences. Panel
 * builds an app with a Purchases object and a wired SettingsUI; tests press its buttons as method
 * calls, step frames, then compare stored keys, static copies and visible marks. A sound switch
 * counts as on when its key is 1 or absent and is toggled only between 0 and 1. The reset is
 * checked to reach the purchase flags and both marks as well as the keys.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/menus/SettingsUI.h"
#include "game/menus/UISfx.h"
#include "game/menus/UnlockablesUI.h"
#include "game/state/Purchases.h"
#include "game/state/SaveKeys.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

struct Panel
{
    // First member, so the app exists before the constructor body creates objects and is destroyed
    // after the other members.
    testsupport::GameApp g;
    SettingsUI* ui = nullptr;
    Image* sfxMark = nullptr;
    Image* musicMark = nullptr;
    GameObject* confirm = nullptr;
    GameObject* notice = nullptr;
    GameObject* credits = nullptr;

    Panel()
    {
        GameObject::Create("Purchases").AddComponent<Purchases>();
        GameObject& root = GameObject::Create("SettingsPanel");
        sfxMark = &GameObject::Create("SfxMark", &root).AddComponent<Image>();
        musicMark = &GameObject::Create("MusicMark", &root).AddComponent<Image>();
        confirm = &GameObject::Create("ResetConfirmation", &root);
        notice = &GameObject::Create("ResetDone", &root);
        credits = &GameObject::Create("Credits", &root);
        // The windows start hidden, so one seen active later was opened by a button.
        for (GameObject* o : {confirm, notice, credits})
        {
            o->SetActive(false);
        }
        ui = &root.AddComponent<SettingsUI>();
        ui->SfxImage = sfxMark;
        ui->MusicImage = musicMark;
        ui->ResetConfirmationWindow = confirm;
        ui->SuccessfullyReset = notice;
        ui->CreditUI = credits;
        ui->kestraUrl = "https://emberblade.example/privacy";
        // One frame runs with the fields already set, so each test starts from a panel that has
        // been updated once.
        g.Step(1);
    }
};

} // namespace

// Runs four stored values against both switches, eight passes, each with a fresh Panel. An absent
// key reads as 1 and therefore toggles to 0, just like a stored 1.
TEST(SettingsUI, SwitchesToggleZeroAndOneAndLeaveAnyOtherValueAlone)
{
    struct Case
    {
        std::optional<int> stored;
        int after;
        bool copy;
        bool markShown; // the mark as it stands after the toggle and a frame
    };
    // The mark starts shown; a stored 2 neither changes it nor is changed.
    const Case cases[] = {
        {std::nullopt, 0, false, false},
        {1, 0, false, false},
        {0, 1, true, true},
        {2, 2, true, true},
    };
    for (bool music : {true, false})
    {
        for (const Case& c : cases)
        {
            // A -1 in the trace stands for an absent key.
            SCOPED_TRACE(testing::Message() << (music ? "Music " : "SFX ") << c.stored.value_or(-1));
            Panel p;
            std::string_view key = music ? SaveKeys::Music : SaveKeys::SFX;
            if (c.stored)
            {
                PlayerPrefs::SetInt(key, *c.stored);
            }
            // These copies are static and outlive each Panel, so they are set again per pass. In
            // the row with 2 they stay true only because nothing touches them.
            SettingsUI::isMusic = SettingsUI::isSFX = true;
            Image* mark = music ? p.musicMark : p.sfxMark;
            mark->SetEnabled(true);
            // Only one switch is pressed per pass; the frame after it lets the mark follow the
            // stored value.
            music ? p.ui->Music() : p.ui->Sfx();
            p.g.Step(1);
            EXPECT_EQ(PlayerPrefs::GetInt(key, 1), c.after);
            EXPECT_EQ(music ? SettingsUI::isMusic : SettingsUI::isSFX, c.copy);
            EXPECT_EQ(mark->IsEnabled(), c.markShown);
        }
    }
}

TEST(SettingsUI, TheResetClearsProgressKeepsItsNoticeThroughAPauseAndBothSwitchesReadOn)
{
    Panel p;
    PlayerPrefs::SetInt(SaveKeys::Coin, 900);
    PlayerPrefs::SetInt(SaveKeys::CageKey(2, "3"), 1);
    PlayerPrefs::SetInt(SaveKeys::UnlockKey(4), 1);
    PlayerPrefs::SetInt(SaveKeys::isSpellEnabled, 1);
    PlayerPrefs::SetInt(SaveKeys::Music, 0);
    PlayerPrefs::SetInt(SaveKeys::SFX, 0);
    // Lets the purchase flag and the marks pick up the keys just written, so the later checks see
    // them change back.
    p.g.Step(2);
    EXPECT_TRUE(Purchases::isSpellEnabled);
    EXPECT_FALSE(p.sfxMark->IsEnabled());

    // Asking for a reset only opens the confirmation. Progress is cleared by ActualResetGameButton
    // alone, so the coins survive a No.
    p.ui->ResetGameButton();
    EXPECT_TRUE(p.confirm->ActiveSelf());
    p.ui->WindowNO();
    EXPECT_FALSE(p.confirm->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 900) << "no means no";

    p.ui->ResetGameButton();
    // Paused before the reset, so the notice's whole wait begins with game time standing still.
    Time::SetTimeScale(0.0f);
    p.ui->ActualResetGameButton();
    EXPECT_FALSE(p.confirm->ActiveSelf());
    EXPECT_TRUE(p.notice->ActiveSelf());
    // The list needs a single element type, so the plain key constants are converted to strings
    // beside the built ones.
    for (std::string key : {std::string(SaveKeys::Coin), SaveKeys::CageKey(2, "3"), SaveKeys::UnlockKey(4),
                            std::string(SaveKeys::isSpellEnabled)})
    {
        EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 0) << key;
    }
    p.g.StepSeconds(3.0f);
    EXPECT_TRUE(p.notice->ActiveSelf()) << "its wait is on game time";
    EXPECT_FALSE(Purchases::isSpellEnabled) << "the flags follow the cleared keys";
    // Both switches were stored as 0. Their keys are gone now, and an absent key reads as on, so
    // the marks return.
    EXPECT_TRUE(p.sfxMark->IsEnabled());
    EXPECT_TRUE(p.musicMark->IsEnabled());

    Time::SetTimeScale(1.0f);
    // Three seconds passed while paused without hiding the notice; 1.1 seconds of running time are
    // enough.
    p.g.StepSeconds(1.1f);
    EXPECT_FALSE(p.notice->ActiveSelf());

    // After the reset the upgrades can be bought again, and a toggle turns sound off.
    PlayerPrefs::SetInt(SaveKeys::Coin, 500);
    // This shop has no notice objects wired, and 500 coins are exactly the price of the ability.
    UnlockablesUI& shop = GameObject::Create("Shop").AddComponent<UnlockablesUI>();
    shop.EnableCastAbility();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::isSpellEnabled, 0), 1);
    p.ui->Sfx();
    // Read with a default of 1, so the check passes only if the toggle really stored a 0.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::SFX, 1), 0);
}

TEST(SettingsUI, CreditsOpenAndThePrivacyLinkOnlyLogsInAHeadlessRun)
{
    Panel p;
    p.ui->Credits();
    EXPECT_TRUE(p.credits->ActiveSelf());
    p.ui->PrivacyPolicyButton();
    EXPECT_TRUE(Log::Contains("Browser: would open https://emberblade.example/privacy"));
    // The address is changed between two presses, so it has to be read at each press. A scheme
    // other than http or https is refused with a warning.
    p.ui->kestraUrl = "file:///etc/passwd";
    p.ui->PrivacyPolicyButton();
    EXPECT_TRUE(Log::Contains(
        "Browser: refusing to open \"file:///etc/passwd\" (only http:// and https:// addresses)",
        LogLevel::Warning));
}

TEST(UISfx, ClickAndSwitchPlayOnlyWhileSoundEffectsAreOne)
{
    // The element type is spelled out because nullopt and plain integers give no common type to
    // deduce.
    for (std::optional<int> sfx : std::initializer_list<std::optional<int>>{std::nullopt, 1, 0, 2})
    {
        SCOPED_TRACE(sfx.value_or(-1));
        testsupport::GameApp g;
        if (sfx)
        {
            PlayerPrefs::SetInt(SaveKeys::SFX, *sfx);
        }
        GameObject& o = GameObject::Create("UISfx");
        // Builds a silent child source with its clip loaded; the returned pointer stays valid
        // while the app keeps the object.
        auto source = [&](const char* name, const char* clip)
        {
            AudioSource& s = GameObject::Create(name, &o).AddComponent<AudioSource>();
            s.SetPlayOnAwake(false);
            s.SetClip(g.app().Get<Assets>()->Load<AudioClip>(clip));
            return &s;
        };
        UISfx& ui = o.AddComponent<UISfx>();
        ui.Click = source("Click", "button_click");
        ui.Switch = source("Switch", "toggle_switch");
        g.Step(1);
        ui.ClickPlay();
        ui.SwitchPlay();
        AudioRecorder& rec = g.app().Get<AudioSystem>()->Recorder();
        // An absent key counts as 1 and expects one sound each. Both 0 and 2 expect none, so the
        // test is for exactly 1, not for non-zero.
        const size_t expected = sfx.value_or(1) == 1 ? 1 : 0;
        EXPECT_EQ(rec.Count("button_click", AudioEventKind::SourcePlay), expected);
        EXPECT_EQ(rec.Count("toggle_switch", AudioEventKind::SourcePlay), expected);
    }
}
