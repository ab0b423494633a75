/*
 * Walks the shipped scenes by taps, keys, raw fingers and window focus, and checks which scene is
 * up, which panels are open and whether the game is paused. Most of the checks on pausing go
 * through Running and Paused, which read the time scale together with the PauseMenu flag. Both of
 * those are global and outlive a scene, so the tests also check that leaving a level by its panels
 * resets them. Input takes effect only as frames run, which is why direct calls to buttons and
 * input are followed by Frames before anything is checked.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiFocus.h"
#include "game/level/FinishTrigger.h"
#include "game/level/LevelCompleteUI.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/PauseMenu.h"
#include "game/player/Health.h"
#include "game/state/GameManager.h"
#include "game/state/Purchases.h"
#include "scenes/FlowFixture.h"

using engine::KeyCode;
using engine::PlayerPrefs;
using flow::Flow;
using game::PauseMenu;

namespace
{
constexpr int kTitle = 0;
constexpr int kMainMenu = 1;
constexpr int kLevelSelect = 2;
constexpr int kLevel1 = 3;
constexpr int kLevel10 = 12;

// Both halves must agree. A time scale of 1 with GameIsPaused still set is neither Running nor
// Paused, so a pause that was only half cleared fails whichever of the two a test expects.
bool Running()
{
    return engine::Time::TimeScale() == 1.0f && !PauseMenu::GameIsPaused;
}
bool Paused()
{
    return engine::Time::TimeScale() == 0.0f && PauseMenu::GameIsPaused;
}
} // namespace

TEST_F(Flow, TheMenusLeadFromTheTitleToLevelOneAndBackByTapsAndTheBackKey)
{
    Load(kTitle);
    Tap("TapToStart");
    EXPECT_EQ(Scene(), kMainMenu);
    Tap("Play");
    EXPECT_EQ(Scene(), kLevelSelect);
    Tap("1");
    EXPECT_EQ(Scene(), kLevel1);

    // The way back starts from a freshly loaded level select, because Escape inside a level pauses
    // it instead of stepping back.
    Load(kLevelSelect);
    Key(KeyCode::Escape);
    EXPECT_EQ(Scene(), kMainMenu) << "the back key steps back from the level select";
    Key(KeyCode::Escape);
    EXPECT_EQ(Scene(), kTitle) << "and from the main menu";
    // Checked before the third Escape, so the quit is tied to the press on the title and not to
    // one of the two that led there.
    EXPECT_FALSE(t.app().IsQuitRequested());
    Key(KeyCode::Escape);
    EXPECT_TRUE(t.app().IsQuitRequested()) << "the back key on the title quits";
}

TEST_F(Flow, TheBackControlsStepBackLikeTheBackKey)
{
    Load(kLevelSelect);
    Tap("Back");
    EXPECT_EQ(Scene(), kMainMenu);
    Tap("Back");
    EXPECT_EQ(Scene(), kTitle);
}

TEST_F(Flow, ALevelButtonLoadsItsLevelOnlyOnceTheLevelIsOpen)
{
    Load(kLevelSelect);
    EXPECT_FALSE(Clickable("5")) << "a locked level's tile is hidden";
    // The level select is loaded again after the key is written, so the tile is judged by the new
    // value. Levels sit two above their number in the scene order: level 5 is scene 7.
    PlayerPrefs::SetInt("isLevel5Unlocked", 1);
    Load(kLevelSelect);
    Tap("5");
    EXPECT_EQ(Scene(), 5 + 2);
}

TEST_F(Flow, MainMenuPanelsOpenAndCloseEachOnItsOwnAndTheClickIgnoresTheSoundSwitch)
{
    PlayerPrefs::SetInt("SFX", 0);
    Load(kMainMenu);
    auto& recorder = engine::AudioSystem::Find()->Recorder();
    // Clearing the recorder here keeps a click heard earlier from satisfying the check further
    // down.
    recorder.Clear();
    for (const char* panel : {"SettingsPanel", "AchievementsPanel", "UnlockablesPanel", "ShopPanel"})
    {
        EXPECT_FALSE(Active(std::string("Canvas/") + panel)) << panel << " starts closed";
    }
    Tap("Settings");
    // The settings panel covers the shop button: open the shop the way its button does.
    t.app().GetActiveScene().FindByPath("Canvas")->GetComponent<game::MainMenuUI>()->Shop();
    Frames(1);
    EXPECT_TRUE(Active("Canvas/SettingsPanel"));
    EXPECT_TRUE(Active("Canvas/ShopPanel")) << "opening one panel leaves the other open";
    EXPECT_TRUE(recorder.WasPlayed("button_click")) << "the menu click plays with \"SFX\" at 0";

    // The button is clicked by its full path because the settings panel is open as well and has a
    // Back of its own, so the name alone would not say which panel is meant.
    Find("Canvas/ShopPanel/Back").GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_FALSE(Active("Canvas/ShopPanel"));
    EXPECT_TRUE(Active("Canvas/SettingsPanel")) << "closing one leaves the other";
    Tap("Back");
    EXPECT_FALSE(Active("Canvas/SettingsPanel")) << "the topmost Back closes its own panel";
    EXPECT_EQ(Scene(), kMainMenu);
}

TEST_F(Flow, PauseTogglesWithTheBackKeyAndThePauseControlAlsoWhilePaused)
{
    Load(kLevel1);
    ASSERT_TRUE(Running());
    Key(KeyCode::Escape);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Active("LevelUI/PausePanel"));
    Key(KeyCode::Escape);
    EXPECT_TRUE(Running()) << "the back key resumes while the pause panel is open";
    EXPECT_FALSE(Active("LevelUI/PausePanel"));

    Tap("PauseButton");
    EXPECT_TRUE(Paused());
    // Exact equality is intended although the value is a double: at a time scale of 0 nothing may
    // be added to it over the 30 frames.
    const double frozen = engine::Time::GameTime();
    Frames(30);
    EXPECT_EQ(engine::Time::GameTime(), frozen) << "game time stands still";
    Tap("PauseButton");
    EXPECT_TRUE(Running()) << "a second tap on pause resumes";
    Tap("PauseButton");
    Tap("Resume");
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Active("LevelUI/PausePanel"));
}

TEST_F(Flow, RestartAndExitFromThePausePanelLeaveThePause)
{
    Load(kLevel1);
    Tap("PauseButton");
    Tap("Restart");
    EXPECT_EQ(Scene(), kLevel1);
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Active("LevelUI/PausePanel"));

    // The restarted level is paused anew, so Exit is tried from a pause of its own and not from
    // what Restart left behind.
    Tap("PauseButton");
    Tap("Controls");
    EXPECT_TRUE(Paused()) << "the controls button does nothing";
    Tap("Exit");
    EXPECT_EQ(Scene(), kTitle) << "exit leads to the title, not the main menu";
    EXPECT_TRUE(Running());
}

TEST_F(Flow, LosingTheWindowPausesALevelAndNeverResumesIt)
{
    Load(kLevel1);
    Input().SetWindowFocused(false);
    Frames(1);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Active("LevelUI/PausePanel"));
    // The focus has to come back for some frames first, otherwise the second loss would be no
    // change at all. A handler that toggled the pause on each loss would resume the level here and
    // fail.
    Input().SetWindowFocused(true);
    Frames(2);
    Input().SetWindowFocused(false);
    Frames(2);
    EXPECT_TRUE(Paused()) << "a second loss while paused leaves it paused";
    EXPECT_EQ(game::Health::Helthval, 3) << "the hero waits, alive";

    Load(kMainMenu);
    // The level was left while paused, so the pause is cleared by hand. Without that, Running at
    // the end would fail for a reason that has nothing to do with the menus.
    PauseMenu::ClearPause();
    Input().SetWindowFocused(true);
    Frames(1);
    Input().SetWindowFocused(false);
    Frames(2);
    EXPECT_TRUE(Running()) << "the menus have nothing to pause";
}

TEST_F(Flow, LeavingThroughTheLevelCompleteOrRevivePanelWhilePausedClearsThePause)
{
    // One way out of a level: the panel that is shown, the button pressed on it and the scene it
    // must lead to.
    struct Case
    {
        const char* panel;
        const char* button;
        int scene;
    };
    const Case cases[] = {
        {"LevelCompletePanel", "Home", kTitle}, {"LevelCompletePanel", "Restart", kLevel1},
        {"LevelCompletePanel", "NextLevel", 4}, {"RevivePanel", "Restart", kLevel1},
        {"RevivePanel", "Exit", kTitle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        // The NextLevel case leads to scene 4, which is level 2, so that level is marked as open
        // before the level loads.
        PlayerPrefs::SetInt("isLevel2Unlocked", 1);
        Load(kLevel1);
        Find(std::string("LevelUI/") + c.panel).SetActive(true);
        // Escape pauses on top of the panel that is already showing, which gives the state under
        // test: a closing panel and a pause at the same time.
        Key(KeyCode::Escape);
        ASSERT_TRUE(Paused());
        // The pause panel has a Restart and an Exit too, so the full path is what ensures that the
        // closing panel's own button is clicked.
        Find(std::string("LevelUI/") + c.panel + "/" + c.button).GetComponent<engine::Button>()->Click();
        Frames(2);
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_TRUE(Running());
    }
}

TEST_F(Flow, TheNextLevelButtonOfTheLastLevelIsRefusedWithOneError)
{
    // Level 11 is marked as open so that a locked level cannot be the reason for the refusal; what
    // remains is that no scene follows number 12.
    PlayerPrefs::SetInt("isLevel11Unlocked", 1);
    Load(kLevel10);
    // The log may already hold this message, so the test compares the count before and after and
    // demands exactly one more.
    const size_t before = LogCount("there is no level after scene 12");
    Find("LevelUI/LevelCompletePanel").SetActive(true);
    Find("LevelUI/LevelCompletePanel").GetComponent<game::LevelCompleteUI>()->NextLevelButton();
    Frames(2);
    EXPECT_EQ(Scene(), kLevel10);
    EXPECT_EQ(LogCount("there is no level after scene 12"), before + 1);
}

TEST_F(Flow, KeyboardFocusMovesAmongTheTopmostPanelsButtonsAndPressesThem)
{
    Load(kMainMenu);
    auto* focus = t.app().Get<engine::UiFocus>();
    ASSERT_NE(focus, nullptr);
    Key(KeyCode::Down);
    ASSERT_NE(focus->GetFocused(), nullptr);
    EXPECT_EQ(focus->GetFocused()->GetGameObject().GetName(), "Play") << "the first press shows the focus";
    EXPECT_TRUE(focus->GetFocused()->IsFocused());
    Key(KeyCode::Down);
    EXPECT_EQ(focus->GetFocused()->GetGameObject().GetName(), "Settings");
    Key(KeyCode::Submit);
    EXPECT_TRUE(Active("Canvas/SettingsPanel"));
    EXPECT_EQ(focus->GetFocused()->GetGameObject().GetPath(), "Canvas/SettingsPanel/Back")
        << "only the open panel's buttons take the focus";
    // Back is the panel's only stop for the focus, so a direction key must leave it there and not
    // let it slip to the menu beneath.
    Key(KeyCode::Up);
    EXPECT_EQ(focus->GetFocused()->GetGameObject().GetPath(), "Canvas/SettingsPanel/Back");
    Key(KeyCode::Submit);
    EXPECT_FALSE(Active("Canvas/SettingsPanel"));

    Key(KeyCode::Cancel);
    EXPECT_EQ(Scene(), kTitle) << "controller B is the back key in the menus";
}

TEST_F(Flow, TheFocusStaysOffPlayAndCancelIsNoBackKeyWhileALevelRuns)
{
    Load(kLevel1);
    // Neither key may pause the level or press anything while it runs. Only Escape opens the
    // pause, and from then on the focus has buttons to rest on.
    Key(KeyCode::Submit);
    Key(KeyCode::Cancel);
    EXPECT_TRUE(Running()) << "B casts in play; the pause control is not in the focus ring";
    Key(KeyCode::Escape);
    ASSERT_TRUE(Paused());
    auto* focus = t.app().Get<engine::UiFocus>();
    Key(KeyCode::Down);
    ASSERT_NE(focus->GetFocused(), nullptr);
    EXPECT_EQ(focus->GetFocused()->GetGameObject().GetPath(), "LevelUI/PausePanel/Resume");
    Key(KeyCode::Submit);
    EXPECT_TRUE(Running());
}

TEST_F(Flow, SpacePressedOnTheLevelCompletePanelNeverTakesThePlayerHomeUnseen)
{
    Load(kLevel1);
    game::FinishTrigger::ReachEnd(&Find("LevelUI/LevelCompletePanel"));
    Frames(1);
    auto* focus = t.app().Get<engine::UiFocus>();
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kLevel1) << "the first press only shows the focus";
    ASSERT_NE(focus->GetFocused(), nullptr);
    // The focus must land on NextLevel and not on Home, since the second press acts on whatever
    // the first one revealed.
    EXPECT_EQ(focus->GetFocused()->GetGameObject().GetName(), "NextLevel");
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kLevel1 + 1) << "a second press moves on to the next level";
}

TEST_F(Flow, AFingerOnAnOpenPanelNeverReachesTheButtonsBeneathIt)
{
    Load(kMainMenu);
    // The spot is measured while the shop button is still uncovered, then used again for the hit
    // test, for the finger and for the last check.
    const engine::Vector2 shop = engine::UiSystem::CentreOf(*Ui().FindClickable("Shop"));
    Tap("Settings");
    ASSERT_TRUE(Active("Canvas/SettingsPanel"));
    EXPECT_EQ(Ui().HitTest(shop), nullptr);
    // A raw finger is used because a tap by name would pick the button itself and skip the
    // question of what lies on top of it.
    Input().FingerDown(77, shop);
    Input().FingerUp(77);
    Frames(2);
    EXPECT_FALSE(Active("Canvas/ShopPanel")) << "the shop button lies under the settings panel";
    Tap("Back");
    EXPECT_EQ(Ui().HitTest(shop), Ui().FindClickable("Shop")) << "reachable again once the panel is closed";
}

TEST_F(Flow, EverySceneCarriesThePersistentHoldersAndOnlyTheFirstOfEachLives)
{
    Load(kTitle);
    // The two addresses are noted in the first scene, and each later scene must still show the
    // same ones.
    const game::GameManager* manager = game::GameManager::instance.Get();
    const game::Purchases* purchases = game::Purchases::purchasesInstance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(purchases, nullptr);
    for (int scene = 0; scene < t.app().GetSceneCount(); ++scene)
    {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Load(scene);
        Frames(1);
        size_t managers = 0;
        size_t flagHolders = 0;
        // Both the active and the persistent scene are counted, so a duplicate that arrives with a
        // loaded scene is found wherever it ends up.
        for (engine::Scene* s : {&t.app().GetActiveScene(), &t.app().GetPersistentScene()})
        {
            for (engine::GameObject* o : s->GetAllObjects())
            {
                managers += o->GetComponent<game::GameManager>() != nullptr ? 1 : 0;
                flagHolders += o->GetComponent<game::Purchases>() != nullptr ? 1 : 0;
            }
        }
        EXPECT_EQ(managers, 1u);
        EXPECT_EQ(flagHolders, 1u);
        EXPECT_EQ(game::GameManager::instance.Get(), manager) << "the first one ever made";
        EXPECT_EQ(game::Purchases::purchasesInstance.Get(), purchases);
    }
}

TEST_F(Flow, PressesMadeWhilePausedAreNotSavedUpForTheResume)
{
    Load(kLevel1);
    engine::GameObject* hero = t.app().FindWithTag("Player");
    // Half a second of frames lets the hero settle, so the height noted next is that of standing
    // on the ground.
    Frames(30);
    const float ground = hero->GetTransform().GetPosition().y;
    Key(KeyCode::Escape);
    ASSERT_TRUE(Paused());
    // The press and its release both fall within the pause. If either were kept, the hero would be
    // off the ground within the 20 frames after resuming.
    Input().SetButton("Jump", true, engine::InputSource::Script);
    Input().SetButton("Jump", false, engine::InputSource::Script);
    Frames(5);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Running());
    Frames(20);
    EXPECT_NEAR(hero->GetTransform().GetPosition().y, ground, 0.05f) << "no jump on resuming";
}
