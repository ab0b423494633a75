#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenuUI.h"
#include "scenes/FlowFixture.h"

#include <string>
#include <vector>

using engine::PlayerPrefs;
using flow::Flow;

namespace
{

// Only the buttons under `within` (a path prefix) are measured: an open panel covers the menu beneath
// it, whose buttons no finger reaches then.
void ExpectThumbSized(engine::UiSystem& ui, const std::string& where, const std::string& within = "")
{
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : ui.ClickableButtons())
    {
        if (b->GetGameObject().GetPath().starts_with(within))
        {
            buttons.push_back(b);
        }
    }
    ASSERT_FALSE(buttons.empty()) << where;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const engine::UiRect a = buttons[i]->GetGameObject().GetComponent<engine::RectLayout>()->GetRect();
        const std::string name = where + " " + buttons[i]->GetGameObject().GetPath();
        EXPECT_GE(a.height, 36.0f) << name;
        EXPECT_GE(a.width, 36.0f) << name;
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 640 && a.y + a.height <= 360)
            << name << " on screen";
        for (size_t j = i + 1; j < buttons.size(); ++j)
        {
            const engine::UiRect b =
                buttons[j]->GetGameObject().GetComponent<engine::RectLayout>()->GetRect();
            const float gapX = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
            const float gapY = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
            // A full-screen tap area or a panel over the menu may cover other buttons; neighbours may not
            // crowd.
            const bool nested = gapX < -30.0f && gapY < -30.0f;
            if (!nested)
            {
                EXPECT_GE(std::max(gapX, gapY), 8.0f)
                    << name << " and " << buttons[j]->GetGameObject().GetPath() << " are too close";
            }
        }
    }
}

} // namespace

TEST_F(Flow, EveryMenuButtonIsThumbSizedWithRoomAround)
{
    for (int n = 2; n <= 10; ++n)
    {
        PlayerPrefs::SetInt("isLevel" + std::to_string(n) + "Unlocked", 1);
    }
    for (int scene : {0, 1, 2})
    {
        Load(scene);
        ExpectThumbSized(Ui(), "scene " + std::to_string(scene));
    }
    struct MenuPanel
    {
        void (game::MainMenuUI::*open)();
        const char* path;
    };
    for (MenuPanel panel : {MenuPanel{&game::MainMenuUI::Settings, "Canvas/SettingsPanel/"},
                            MenuPanel{&game::MainMenuUI::Achievements, "Canvas/AchievementsPanel/"},
                            MenuPanel{&game::MainMenuUI::Unlockables, "Canvas/UnlockablesPanel/"},
                            MenuPanel{&game::MainMenuUI::Shop, "Canvas/ShopPanel/"}})
    {
        Load(1);
        (Find("Canvas").GetComponent<game::MainMenuUI>()->*panel.open)();
        Frames(1);
        ExpectThumbSized(Ui(), panel.path, panel.path);
    }
    for (const char* panel : {"PausePanel", "LevelCompletePanel", "ToBeContinuedPanel", "RevivePanel"})
    {
        Load(3);
        Find(std::string("LevelUI/") + panel).SetActive(true);
        Frames(1);
        ExpectThumbSized(Ui(), panel);
    }
}

// Finishing each level is played by the committed finish runs (LevelRuns); here every level scene loads
// with its own label and both of its closing panels waiting, hidden.
TEST_F(Flow, EveryLevelLoadsWithItsLabelAndItsClosingPanelsHidden)
{
    for (int scene = 4; scene <= 12; ++scene)
    {
        SCOPED_TRACE("scene " + std::to_string(scene));
        PlayerPrefs::DeleteAll();
        Load(scene);
        EXPECT_EQ(Find("LevelUI/LevelLabel").GetComponent<engine::Text>()->GetText(),
                  "-- Level " + std::to_string(scene - 2) + " --");
        EXPECT_FALSE(Active("LevelUI/LevelCompletePanel"));
        EXPECT_FALSE(Active("LevelUI/ToBeContinuedPanel"));
    }
}
