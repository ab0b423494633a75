// The upgrades, shop, settings, music and video revive as the shipped scenes and prefabs wire them.
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/BuiltinAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Game.h"
#include "game/menus/BackgroundMusicPlayer.h"
#include "game/player/Health.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;
using namespace game;

namespace
{

constexpr int kMainMenu = 1;
constexpr int kLevel1 = 3;

// Runs the real game on the shipped assets, with the ad service behaving as the given mode says.
// Tap and Find throw when their target is absent, so a renamed button or object ends the test with
// its name in the message instead of a null access. Each action steps the app afterwards, so
// callers can check the result straight away.
class ShippedGame
{
public:
    explicit ShippedGame(AdMode mode = AdMode::Ready)
    {
        InstallEngine(t.app(), {testsupport::GameApp::SourceDirAssets(), std::nullopt, mode});
        RegisterGameComponents(t.app());
    }
    void Load(int scene)
    {
        t.app().LoadScene(scene);
        t.Step(2);
    }
    /// Taps the topmost active, clickable button of that name, as a finger would.
    void Tap(const std::string& name)
    {
        Button* b = t.app().Get<UiSystem>()->FindClickable(name);
        if (b == nullptr)
        {
            throw std::runtime_error("no clickable button \"" + name + "\"");
        }
        // The click goes straight to the button, without passing through touch input;
        // FindClickable has already settled which button of that name counts.
        b->Click();
        t.Step(1);
    }
    bool Clickable(const std::string& name)
    {
        return t.app().Get<UiSystem>()->FindClickable(name) != nullptr;
    }
    GameObject& Find(const std::string& path)
    {
        // Only the active scene is searched, so objects kept in the persistent scene cannot be
        // reached this way.
        GameObject* o = t.app().GetActiveScene().FindByPath(path);
        if (o == nullptr)
        {
            throw std::runtime_error("no object \"" + path + "\"");
        }
        return *o;
    }
    /// Waits for the rewarded video to load, then taps `button` and lets the video run out.
    void WatchThrough(const std::string& button)
    {
        // The wait ends as soon as the button can be clicked and gives up after 180 steps. If the
        // video never loads, Tap then throws with the button's name.
        for (int i = 0; i < 180 && !Clickable(button); ++i)
        {
            t.Step(1);
        }
        Tap(button);
        ASSERT_TRUE(t.app().Get<BuiltinAdService>()->IsShowing());
        t.StepSeconds(6.0f);
    }
    // Gives the clip's name, or "-" when there is no music player, it has no source or the source
    // is silent.
    std::string MusicPlaying()
    {
        AudioSource* s =
            BackgroundMusicPlayer::instance ? BackgroundMusicPlayer::instance->audioSource.Get() : nullptr;
        return s != nullptr && s->IsPlaying() ? s->GetClip()->Name() : std::string("-");
    }

    testsupport::TestApp t;
};

} // namespace

TEST(ShopScenes, TheShopVideoPaysTwentyFiveCoinsAndTheUpgradeShowsInTheNextLevel)
{
    ShippedGame g;
    // The amounts make the video necessary: 990 + 25 = 1015, and the heart leaves 15, so it costs
    // 1000, which 990 alone would not have paid.
    PlayerPrefs::SetInt("Coin", 990);
    g.Load(kMainMenu);
    g.Tap("Shop");
    g.WatchThrough("FreeCoins");
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 1015);
    EXPECT_EQ(g.Find("Canvas/ShopPanel/Coins/Total").GetComponent<Text>()->GetText(), "1015");

    g.Tap("Back");
    g.Tap("Unlockables");
    g.Tap("BuyHeart");
    EXPECT_TRUE(g.Find("Canvas/UnlockablesPanel/Bought").ActiveSelf());
    EXPECT_EQ(g.Find("Canvas/UnlockablesPanel/Heart/Price").GetComponent<Text>()->GetText(), "Owned");
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 15);

    g.Load(kLevel1);
    // One more than the usual 3, so the heart bought in the menu has reached the hero.
    EXPECT_EQ(Health::Helthval, 4);
}

TEST(ShopScenes, MenuMusicInTheMenusLevelMusicInTheLevelAndTheSwitchStopsItAtOnce)
{
    ShippedGame g;
    g.t.app().LoadSceneNow(0);
    g.t.Step(1);
    EXPECT_EQ(g.MusicPlaying(), "music_menu");
    g.Load(kMainMenu);
    g.Tap("Settings");
    g.Tap("MusicSwitch");
    EXPECT_EQ(g.MusicPlaying(), "-");
    EXPECT_FALSE(g.Find("Canvas/SettingsPanel/Music/MusicSwitch/Mark").GetComponent<Image>()->IsEnabled());
    g.Load(kLevel1);
    EXPECT_EQ(g.MusicPlaying(), "-") << "still off in the level";
    // The setting is written straight to the preferences with no scene loaded after it, so the
    // running music player has to notice the change within one step.
    PlayerPrefs::SetInt("Music", 1);
    g.t.Step(1);
    EXPECT_EQ(g.MusicPlaying(), "music_level");
}

TEST(ShopScenes, TheResetFromTheSettingsPanelClearsProgressAfterItsConfirmation)
{
    ShippedGame g;
    PlayerPrefs::SetInt("Coin", 300);
    PlayerPrefs::SetInt("isLevel2Unlocked", 1);
    g.Load(kMainMenu);
    g.Tap("Settings");
    g.Tap("Reset");
    // The privacy button lies outside the confirmation but on the same panel, so its centre shows
    // whether the confirmation blocks everything around it.
    Button* privacy = g.Find("Canvas/SettingsPanel/Privacy").GetComponent<Button>();
    EXPECT_EQ(g.t.app().Get<UiSystem>()->HitTest(UiSystem::CentreOf(*privacy)), nullptr)
        << "a tap beside the confirmation reaches nothing";
    g.Tap("ResetYes");
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isLevel2Unlocked", 0), 0);
    EXPECT_TRUE(g.Find("Canvas/SettingsPanel/ResetDone").ActiveSelf());
    g.Tap("CreditsButton");
    EXPECT_TRUE(g.Find("Canvas/SettingsPanel/CreditsPanel").ActiveSelf());
    g.Tap("CreditsBack");
    EXPECT_FALSE(g.Find("Canvas/SettingsPanel/CreditsPanel").ActiveSelf());
}

TEST(ShopScenes, AVideoRevivesTheFallenHeroWhereItFellAndASkippedOneDoesNot)
{
    for (AdMode mode : {AdMode::Ready, AdMode::Skip})
    {
        SCOPED_TRACE(mode == AdMode::Ready ? "watched" : "skipped");
        ShippedGame g(mode);
        // The same 40 coins are expected after both passes: a revive by video costs nothing, and
        // neither does a skipped one.
        PlayerPrefs::SetInt("Coin", 40);
        g.Load(kLevel1);
        GameObject* hero = g.t.app().FindWithTag("Player");
        const float fellAt = hero->GetTransform().GetPosition().x;
        // Three points take all the health of a hero without upgrades, so the revive panel comes
        // up.
        hero->GetComponent<Health>()->TakeDamage(3, "Enemy");
        g.t.Step(2);
        ASSERT_TRUE(Health::isPlayerDie);
        GameObject& panel = g.Find("LevelUI/RevivePanel");
        ASSERT_TRUE(panel.ActiveSelf());
        if (mode == AdMode::Ready)
        {
            g.WatchThrough("VideoButton");
            EXPECT_FALSE(panel.ActiveSelf());
            EXPECT_FALSE(Health::isPlayerDie);
            EXPECT_EQ(Health::Helthval, 3);
            EXPECT_NEAR(hero->GetTransform().GetPosition().x, fellAt, 0.5f);
        }
        else
        {
            // The wait is written out here because WatchThrough would go on to assert a showing
            // video and sit through it, which is the path of the watched case.
            for (int i = 0; i < 180 && !g.Clickable("VideoButton"); ++i)
            {
                g.t.Step(1);
            }
            g.Tap("VideoButton");
            g.t.Step(2);
            EXPECT_TRUE(panel.ActiveSelf());
            EXPECT_TRUE(Health::isPlayerDie);
            EXPECT_TRUE(Log::Contains("The player skipped the video - DO NOT REWARD!", LogLevel::Warning));
            EXPECT_TRUE(g.Clickable("Restart")) << "the other choices remain";
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 40);
    }
}

TEST(ShopScenes, GoingHomeFromAFinishedLevelShowsAnInterstitial)
{
    ShippedGame g;
    g.Load(kLevel1);
    g.t.StepSeconds(1.5f);
    g.Find("LevelUI/LevelCompletePanel").SetActive(true);
    g.t.Step(1);
    g.Tap("Home");
    // The ad must be up one step after the tap and still be up after the title has loaded, so it
    // cannot belong to the level scene.
    EXPECT_TRUE(g.t.app().Get<BuiltinAdService>()->IsShowing());
    g.t.Step(2);
    EXPECT_EQ(g.t.app().GetActiveSceneIndex(), 0);
    EXPECT_TRUE(g.t.app().Get<BuiltinAdService>()->IsShowing()) << "the video outlives the scene change";
}
