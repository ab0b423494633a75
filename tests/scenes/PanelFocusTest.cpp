/*
 * Drives menus and panels with key presses alone and checks when a press acts on a button and when
 * it merely reveals the focus. A panel raised by play, such as revive or level complete, must
 * absorb the first Submit, while a panel opened through the focus shows it at once. The fixture
 * reads the focused button's name, walks the focus to a wanted one and builds on both to reach
 * level 1. Those tests that begin with that walk have already used the focus in the menus, so they
 * also cover its state being carried into a level.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiFocus.h"
#include "game/level/FinishTrigger.h"
#include "game/pickups/CoinCollecting.h"
#include "game/player/Health.h"
#include "scenes/FlowFixture.h"

#include <string>

using engine::KeyCode;
using flow::Flow;

namespace
{
constexpr int kTitle = 0;
constexpr int kMainMenu = 1;
constexpr int kLevel1 = 3;
constexpr int kLevel10 = 12;
} // namespace

// Space and controller A both jump and press: a panel that play raises must never take a jump as a press.
class PanelFocus : public Flow
{
protected:
    // An empty name stands for no focus, so FocusOn treats it like any wrong button and keeps
    // pressing.
    std::string Focused()
    {
        const engine::Button* b = t.app().Get<engine::UiFocus>()->GetFocused();
        return b == nullptr ? "" : b->GetGameObject().GetName();
    }
    /// Arrow presses until the focus rests on `name`; fails the test when it never gets there.
    void FocusOn(const std::string& name)
    {
        // The walk tries each direction six times before turning: presses 0 to 5 go down, 6 to 11
        // right, 12 to 17 up and 18 to 23 left. The name is checked before each press, so a focus
        // already in place is not moved.
        for (int press = 0; press < 24 && Focused() != name; ++press)
        {
            static constexpr KeyCode kWalk[] = {KeyCode::Down, KeyCode::Right, KeyCode::Up, KeyCode::Left};
            Key(kWalk[(press / 6) % 4]);
        }
        ASSERT_EQ(Focused(), name) << "in scene " << Scene();
    }
    /// Title to level 1 with the keyboard alone, as a player without a mouse gets there.
    void WalkToLevelOne()
    {
        Load(kTitle);
        Key(KeyCode::Submit);
        ASSERT_EQ(Scene(), kMainMenu) << "one press on the title's tap-anywhere";
        FocusOn("Play");
        Key(KeyCode::Submit);
        FocusOn("1");
        Key(KeyCode::Submit);
        ASSERT_EQ(Scene(), kLevel1);
    }
};

TEST_F(PanelFocus, AJumpPressedAsTheRevivePanelComesUpSpendsNoCoins)
{
    WalkToLevelOne();
    // The static count and the stored one are set alike, so the hero has coins to lose and a press
    // that spent them would show in ScoreText.
    game::CoinCollecting::ScoreText = 300;
    engine::PlayerPrefs::SetInt("Coin", 300);
    engine::GameObject* hero = t.app().FindWithTag("Player");
    // The blow equals the health the hero has at that moment, so it kills whatever the starting
    // health is.
    hero->GetComponent<game::Health>()->TakeDamage(game::Health::Helthval, "Spike");
    Frames(1);
    ASSERT_TRUE(Active("LevelUI/RevivePanel"));
    Key(KeyCode::Submit);
    EXPECT_TRUE(Active("LevelUI/RevivePanel")) << "the first press only shows the focus";
    EXPECT_EQ(game::CoinCollecting::ScoreText, 300);
    EXPECT_EQ(Scene(), kLevel1);
    EXPECT_TRUE(game::Health::isPlayerDie);
}

TEST_F(PanelFocus, AJumpPressedAsTheLevelCompletePanelComesUpStaysInTheLevel)
{
    WalkToLevelOne();
    // The end is reported directly to FinishTrigger, which raises the panel without the level
    // having to be played.
    game::FinishTrigger::ReachEnd(&Find("LevelUI/LevelCompletePanel"));
    Frames(1);
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kLevel1) << "the first press only shows the focus";
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kLevel1 + 1) << "the second one presses";
}

TEST_F(PanelFocus, TheClosingPanelsOnlyButtonTakesASecondPressButTheTitleOne)
{
    Load(kLevel10);
    game::FinishTrigger::ReachEnd(&Find("LevelUI/ToBeContinuedPanel"));
    Frames(1);
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kLevel10) << "a lone button on a panel still shows its focus first";
    EXPECT_TRUE(Active("LevelUI/ToBeContinuedPanel"));
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kTitle);
    Key(KeyCode::Submit);
    EXPECT_EQ(Scene(), kMainMenu) << "the title's tap-anywhere answers the first press";
}

TEST_F(PanelFocus, APanelOpenedByTheFocusKeepsItShown)
{
    // This is the counterpart of the panels raised by play: the player opened this one with
    // Submit, so the focus must already be visible inside it.
    Load(kMainMenu);
    FocusOn("Settings");
    Key(KeyCode::Submit);
    ASSERT_TRUE(Active("Canvas/SettingsPanel"));
    const engine::Button* focused = t.app().Get<engine::UiFocus>()->GetFocused();
    ASSERT_NE(focused, nullptr);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test on the path.
    EXPECT_EQ(focused->GetGameObject().GetPath().rfind("Canvas/SettingsPanel/", 0), 0u);
    EXPECT_TRUE(focused->IsFocused()) << "menus walked by keys need no extra presses";
}
